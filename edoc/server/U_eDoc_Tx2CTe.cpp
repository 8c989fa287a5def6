// The CT-e's TX2 as the manager form builds it: the builder writes to the form's log panel and
// checks state codes with the form's list.

#include "edoc/server/Tx2CTe.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Field.h"

namespace {

tx2::AmbienteTX2CTe ambienteCTe(TF_eDoc& f)
{
    tx2::AmbienteTX2CTe a;
    a.log = [&f](const QString& texto, ui::TColor cor) { f.exibirLog(texto, cor); };
    a.validarUF = [](const QString& uf) { return TF_eDoc::validarUF(uf); };
    a.nativo = f.textoNFeNativo();
    return a;
}

} // namespace

void TF_eDoc::gerarTX2CTe(TCTe& cte)
{
    if (!Q_Parametros.Active())
        reabreParametros();
    tx2::GeradorTX2CTe(ambienteCTe(*this)).gerarTX2CTe(cte);
}

double TF_eDoc::gerarLoteCTe(QStringList& lote)
{
    if (!Q_Parametros.Active())
        reabreParametros();
    return tx2::GeradorTX2CTe(ambienteCTe(*this))
        .gerarLoteCTe(lote, Q_Parametros.FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString());
}

bool TF_eDoc::validarTagsCTe(const QString& numero, double id_cte)
{
    return tx2::GeradorTX2CTe(ambienteCTe(*this)).validarTagsCTe(numero, id_cte);
}
