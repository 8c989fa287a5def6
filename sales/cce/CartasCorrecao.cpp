#include "sales/cce/CartasCorrecao.h"

#include <memory>

#include "edoc/support/ParametrosEdoc.h"
#include "platform/core/ModuleError.h"
#include "sales/cce/U_CartaCorrecaoEletronicaComponente.h"

qint16 GerenciaCartasCorrecao(ui::Component* dono, int empresa, int idNotaFiscal)
{
    const QString mensageiro = RetornaParametroMensageiro(empresa);
    // The letters through the manager's server are a form of their own, not in this version.
    if (mensageiro == QLatin1String("M"))
        throw core::ModuleError(QStringLiteral("O formulário de carta de correção pelo servidor do Manager "
                                               "eDoc não está disponível nesta versão."));
    auto form = std::make_unique<TF_CartaCorrecaoEletronicaComponente>(dono);
    form->SetParametroMensageiro(mensageiro);
    qint16 quantidade = 0;
    form->gerenciarCCE(idNotaFiscal, quantidade);
    return quantidade;
}
