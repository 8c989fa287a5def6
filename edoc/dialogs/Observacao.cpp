/*
 * Edits one observation text and writes it to each document selected in the opening manager. The
 * setters supply the state: gravaObservacoes turns the kind into a Destino and takes the matching
 * selection from the manager, then gravarObservacao runs one update per selected row inside a
 * single transaction. The manager must be set before saving, while the database is optional. The
 * memo is bound to a data source for display, but saving takes the memo's text and sends it
 * through separate UPDATE statements.
 */
#include "edoc/dialogs/Observacao.h"

#include <exception>
#include <memory>

#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

// Where one kind of observation is written: the table, its column and the document's key.
struct TF_eDocObservacao::Destino {
    // Takes two parameters, :OBSERVACOES and the one named in chave.
    const char* update;
    // Names both the statement's parameter and the column read from the selection, so the
    // manager's query must expose the key under this same name.
    const char* chave;
    const char* documentos; // as the question names them: "NFe" or "CTe"
};

TF_eDocObservacao::TF_eDocObservacao(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_eDocObservacao"))
{
    SetName(QStringLiteral("F_eDocObservacao"));
    SetCaption(QStringLiteral("Observações"));
    SetBounds(0, 0, 560, 320);
    SetPosition(ui::poScreenCenter);
    // The dialog edits the text of existing documents, so both ways of starting a new record are
    // hidden.
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    Label1.SetCaption(QStringLiteral("Observações"));
    Label1.SetBounds(8, 48, 120, 16);
    Label1.SetFocusControl(&DBMemo1);
    DBMemo1.SetBounds(8, 68, 544, 216);
    DBMemo1.SetDataField(QStringLiteral("OBSERVACOES"));
    DBMemo1.SetWordWrap(true);
    OnShow = ui::bind(this, &TF_eDocObservacao::FormShow);
    B_Grava.OnClick = ui::bind(this, &TF_eDocObservacao::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_eDocObservacao::B_GravaClick);
    DoCreate();
}

void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* p_dataSource)
{
    DBMemo1.SetDataSource(p_dataSource);
}

void TF_eDocObservacao::FormShow(ui::Component* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // Decided again on each show from the situation set by the opener; only an upper-case C locks
    // the memo.
    DBMemo1.SetReadOnly(m_situacao == u"C");
    // The caret starts after the existing text, so typing adds to it.
    DBMemo1.SetSelStart(static_cast<int>(DBMemo1.Text().size()));
}

// gravaObservacoes returns normally after a declined question or a database error it has shown, so
// the dialog closes in those cases too. An exception that leaves it, such as its ModuleError,
// skips Close.
void TF_eDocObservacao::B_GravaClick(ui::Component*)
{
    gravaObservacoes();
    Close();
}

namespace {

const TF_eDocObservacao::Destino kEntrada { "UPDATE NORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = "
                                            ":OBSERVACOES WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "ID_NOTA_FISCAL", "NFe" };
const TF_eDocObservacao::Destino kSaida { "UPDATE NORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES "
                                          "WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
    "ID_NOTA_FISCAL", "NFe" };
const TF_eDocObservacao::Destino kCTe {
    "UPDATE NORVA_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE = :ID_CTE", "ID_CTE", "CTe"
};

// A manifest's observation is the complementary information its TX2 sends.
const TF_eDocObservacao::Destino kMDFe { "UPDATE NORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES "
                                         "WHERE ID_MDFE = :ID_MDFE",
    "ID_MDFE", "MDFe" };

// The kind is matched exactly, in lower case; an empty or unknown one ends at kSaida. The result
// is never null.
const TF_eDocObservacao::Destino* destinoDoTipo(const QString& tipo)
{
    if (tipo == u"mdf")
        return &kMDFe;
    if (tipo == u"ne")
        return &kEntrada;
    if (tipo == u"ct")
        return &kCTe;
    return &kSaida;
}

} // namespace

// The text goes to the manager's NF-e selection, or its CT-e or MDF-e selection for those kinds.
void TF_eDocObservacao::gravaObservacoes()
{
    if (!m_telaEdoc)
        throw core::ModuleError(QStringLiteral("O gerenciador que abriu as observações não foi informado."));
    const Destino& destino = *destinoDoTipo(m_tipoObservacao);
    // destinoDoTipo returns the address of one of four constants, so comparing addresses
    // identifies the kind. Incoming and outgoing invoices share the NF-e selection.
    db::Query* selecao = &destino == &kCTe ? m_telaEdoc->selecionarCTe()
        : &destino == &kMDFe               ? m_telaEdoc->selecionarMDFe()
                                           : m_telaEdoc->selecionarNFe();
    if (!selecao)
        throw core::ModuleError(QStringLiteral("O gerenciador que abriu as observações não tem MDF-e."));
    gravarObservacao(*selecao, destino);
}

// One question when several documents are selected, then the same text to each of them in one
// transaction; a failure rolls everything back and is shown, the dialog closing as usual.
void TF_eDocObservacao::gravarObservacao(db::Query& selecao, const Destino& destino)
{
    selecao.First();
    if (selecao.RecordCount() > 1) {
        const QString documentos = QString::fromLatin1(destino.documentos);
        const QString pergunta
            = QStringLiteral("Atenção! Existe mais de uma %1 selecionada. Esta observação "
                             "será aplicada em todas %1´s selecionadas.\rCofirma a operação?")
                  .arg(documentos);
        // No is the default button, and any answer but Yes leaves before a transaction is opened.
        if (ui::application().MessageBox(
                pergunta, QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2)
            != ui::IDYES)
            return;
    }
    db::Database& database = m_database ? *m_database : db::Database::byName(QString::fromLatin1(kDataBase));
    // Read once, before the loop moves the selection, so that each document gets the same text.
    const QString observacoes = DBMemo1.Text();
    try {
        db::Transaction transacao(database);
        db::Query update(database.DatabaseName());
        update.SQL().Add(QString::fromLatin1(destino.update));
        const QString chave = QString::fromLatin1(destino.chave);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            update.ParamByName(QStringLiteral("OBSERVACOES"))->SetAsString(observacoes);
            update.ParamByName(chave)->SetAsFloat(selecao.FieldByName(chave)->AsFloat());
            update.ExecSQL();
        }
        transacao.commit();
    } catch (const std::exception& e) {
        // transacao is already destroyed when this handler runs, so the rollback is made only if
        // the database still reports an open transaction.
        if (database.InTransaction())
            database.Rollback();
        ui::MessageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + QString::fromUtf8(e.what()),
            ui::mtError, ui::mbOK);
    }
}
