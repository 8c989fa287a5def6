/*
 * Builds one of the two correction-letter forms according to the company's parameter, passes that
 * parameter on and returns the count gerenciarCCE leaves in its reference argument.
 */
#include "sales/cce/CartasCorrecao.h"

#include <memory>

#include "edoc/support/ParametrosEdoc.h"
#include "sales/cce/U_CartaCorrecaoEletronica.h"
#include "sales/cce/U_CartaCorrecaoEletronicaComponente.h"

qint16 GerenciaCartasCorrecao(ui::Component* dono, int empresa, int idNotaFiscal)
{
    const QString mensageiro = RetornaParametroMensageiro(empresa);
    std::unique_ptr<TF_CartaCorrecaoEletronicaBase> form;
    // Only exactly "M" selects the first form; an empty value takes the other.
    if (mensageiro == QLatin1String("M"))
        form = std::make_unique<TF_CartaCorrecaoEletronica>(dono);
    else
        form = std::make_unique<TF_CartaCorrecaoEletronicaComponente>(dono);
    form->SetParametroMensageiro(mensageiro);
    qint16 quantidade = 0;
    form->gerenciarCCE(idNotaFiscal, quantidade);
    return quantidade;
}
