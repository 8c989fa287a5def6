#pragma once

// The TX2 text of one electronic cargo manifest (layout 3.00): the header, then its groups in
// their order, the unloading municipalities holding their documents and the insurances their
// endorsements. A plain class: the manager form lends it the technical-note checks.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/support/EdocTipos.h"

namespace db {
class Query;
}

namespace tx2 {

struct AmbienteTX2MDFe {
    // Whether the technical note (number, version) is in force for the manifest.
    std::function<bool(const QString& nota, double versao, double id_mdfe)> notaTecnicaVigente;
    std::function<bool(double id_mdfe)> notaTecnica2021001Vigente;
    // Told when the text could not be stored (the database's text); none: the failure is ignored.
    std::function<void(const TMDFe& mdfe, const QString& erro)> falhaGravacao;
};

// The three switches the payment, road-modal, toll and contracting-party queries read.
struct NotasTecnicasMDFe {
    int nt2021001 = 0;
    int nt2021002 = 0;
    int nt2022001 = 0;
};

class GeradorTX2MDFe {
public:
    explicit GeradorTX2MDFe(AmbienteTX2MDFe ambiente);
    ~GeradorTX2MDFe();
    GeradorTX2MDFe(const GeradorTX2MDFe&) = delete;
    GeradorTX2MDFe& operator=(const GeradorTX2MDFe&) = delete;

    // Builds the manifest's text into the record (anew), sets its key and stores the text.
    void gerarTX2MDFe(TMDFe& mdfe, double lote);
    // Stores the record's text; a failure is ignored (the text goes with the batch all the same).
    static void gravarTX2MDFe(const TMDFe& mdfe);
    // The same, raising the database's error.
    static void gravaTextoTX2MDFe(const TMDFe& mdfe);

private:
    db::Query& consulta(sql::mdfe::Grupo grupo);
    // The group's query opened for the manifest with the switches it names; one block per row.
    db::Query& abre(sql::mdfe::Grupo grupo, double id_mdfe);
    // The blocks written; a row whose field `obrigatorio` is blank writes none.
    int escreveGrupo(QStringList& linhas, sql::mdfe::Grupo grupo, double id_mdfe, const QString& inicio,
        const QString& fim, const QString& obrigatorio = {});
    void escreveDescargas(QStringList& linhas, double id_mdfe);
    void escreveSeguros(QStringList& linhas, double id_mdfe);
    void fechaTodas();

    AmbienteTX2MDFe m_ambiente;
    NotasTecnicasMDFe m_notas;
    std::vector<std::unique_ptr<db::Query>> m_consultas;
};

} // namespace tx2
