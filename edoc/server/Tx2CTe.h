#pragma once

// The TX2 text of one CT-e: the header, then its groups in their order, the taker's e-mail line; the
// batch group of a send; the vehicle and ICMS check run before a CT-e is sent. A plain class: the
// manager form lends it its log panel and its state check.

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/server/Tx2RegrasCTe.h"
#include "edoc/support/EdocTipos.h"
#include "platform/ui/Graphics.h"

namespace db {
class Query;
}

namespace tx2 {

struct AmbienteTX2CTe {
    // One line of the form's log panel in the colour given.
    std::function<void(const QString&, ui::TColor)> log;
    // A state code of the fixed list (empty counts as valid).
    std::function<bool(const QString&)> validarUF;
    // The in-process form's text: no e-mail line, the fixed homologation names in 4.00.
    bool nativo = false;
    // A CT-e without a vehicle fails the check (the in-process form's); otherwise a black warning.
    bool veiculoObrigatorio = false;
};

class GeradorTX2CTe {
public:
    explicit GeradorTX2CTe(AmbienteTX2CTe ambiente);
    ~GeradorTX2CTe();
    GeradorTX2CTe(const GeradorTX2CTe&) = delete;
    GeradorTX2CTe& operator=(const GeradorTX2CTe&) = delete;

    // Builds the CT-e's text into the record, sets its key and stores the text.
    void gerarTX2CTe(TCTe& cte);
    // The next batch number; the batch group is added unless the company's layout is "4.00".
    double gerarLoteCTe(QStringList& lote, const QString& versaoCteModal);
    void adicionarEmailTX2CTe(TCTe& cte);
    // True when no error was found; the errors and the warning go to the log, nothing raises.
    bool validarTagsCTe(const QString& numero, double id_cte);
    // Stores the record's text; a failure is a red line naming the CT-e, and the work goes on.
    void gravarTX2CTe(const TCTe& cte);

private:
    db::Query& abre(sql::cte::Grupo grupo, const char* parametro, double valor);
    // One block per row of the group's query, each row through its rule when there is one.
    void escreveGrupo(QStringList& linhas, sql::cte::Grupo grupo, double id_cte, const QString& nome,
        const std::function<void(Registro&)>& regra = {});
    void escreveVeiculos(QStringList& linhas, double id_cte);
    void escreveMotoristas(QStringList& linhas, double id_cte);
    void escreveDocumentosAnteriores(QStringList& linhas, double id_cte);
    void escreveComplementos(QStringList& linhas, const ContextoCTe& c, double id_cte);
    // The vehicle rows after their rule: the first four, those of vehicle type 1 first.
    std::vector<Registro> veiculos(double id_cte);

    AmbienteTX2CTe m_ambiente;
    std::vector<std::unique_ptr<db::Query>> m_consultas;
};

} // namespace tx2
