/*
 * Prints or previews one template of NORVA.MODELO_DOCUMENTO with parameter values given on the
 * form or by a caller. A template number reaches edtDocumentoExit, which reads the template and
 * has MontaParametros build the editors of its non-internal parameters. executa then creates the
 * template's queries in m_motor, tipaParametros gives their parameters types and defaults,
 * AtribuiParametros puts the edited values over them, and saida_modelo shows or prints the result.
 * m_parametros and AntigoDocumento belong to the number last loaded, and the look-ups of values
 * depend on both. The SemTela methods take the same path, with copiaParametros filling the
 * editors.
 */
#include "edoc/documents/ImprimeDocumento.h"

#include <QDate>
#include <QRegularExpression>

#include "edoc/documents/SaidaModelo.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Error.h"
#include "platform/sys/Programs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int kAlturaVazia = 25;
constexpr int kAlturaForm = 145;

// A value typed into a numeric editor, with "," or "." as the decimal mark.
double numeroDigitado(const QString& texto)
{
    // "12,5" gives 12.5; an empty text, or one with two marks such as "1.234,5", gives 0.
    return QString(texto).trimmed().replace(u',', u'.').toDouble();
}

} // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(ui::Component* AOwner)
    : TF_Print_Form5(AOwner, QStringLiteral("TF_ImprimeDocumento"), QStringLiteral("F_ImprimeDocumento"))
{
    SetCaption(QStringLiteral("Impressão de Documentos"));
    SetBounds(0, 0, 520, kAlturaForm);
    SetPosition(ui::poScreenCenter);
    B_Imprime.SetCaption(QStringLiteral("Im&prime"));
    pnlDocumento.SetAlign(ui::alClient);
    lblCodigo.SetCaption(QStringLiteral("Documento"));
    lblCodigo.SetBounds(8, 12, 80, 16);
    lblCodigo.SetFocusControl(&edtDocumento);
    edtDocumento.SetBounds(90, 8, 80, 24);
    btnDocumento.SetCaption(QStringLiteral("..."));
    btnDocumento.SetBounds(172, 8, 24, 24);
    lblDocumento.SetCaption(QStringLiteral("<Nenhum>"));
    lblDocumento.SetBounds(204, 12, 300, 16);
    gbParametros.SetCaption(QStringLiteral("Parâmetros"));
    gbParametros.SetAlign(ui::alBottom);
    gbParametros.SetHeight(kAlturaVazia);
    btnDocumento.OnClick = ui::bind(this, &TF_ImprimeDocumento::btnDocumentoClick);
    edtDocumento.OnExit = [this](ui::Component* s) { edtDocumentoExit(s); };
    edtDocumento.OnChange = [this](ui::Component*) { NovoDocumento = edtDocumento.Text().trimmed(); };
    edtDocumento.OnKeyDown = ui::bind(this, &TF_ImprimeDocumento::edtDocumentoKeyDown);
    OnClose = ui::bind(this, &TF_ImprimeDocumento::FormClose);
    Q_Reports.SQL().Add(QStringLiteral("SELECT /*PRG #7730*/ M.ID_MODELO_DOCUMENTO, M.DESCRICAO, M.TIPO, "
                                       "M.NOME_ARQUIVO, M.MODELO\n"
                                       "  FROM NORVA.MODELO_DOCUMENTO M\n"
                                       " WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    // P.* brings the parameter's own TIPO, so the template's is renamed to TIPO_MODELO to keep the
    // two apart. Internal parameters get no editor, though tipaParametros still gives them a type.
    qryParametros.SQL().Add(
        QStringLiteral("SELECT /*PRG #7730*/ M.TIPO TIPO_MODELO, P.*\n"
                       "  FROM NORVA.MODELO_DOCUMENTO M, NORVA.MODELO_DOCUMENTO_PARAMETRO P\n"
                       " WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
                       "   AND P.ID_MODELO_DOCUMENTO = M.ID_MODELO_DOCUMENTO\n"
                       "   AND NVL(P.PARAMETRO_INTERNO, 0) = 0\n"
                       " ORDER BY P.ORDEM"));
    DoCreate();
}

TF_ImprimeDocumento::~TF_ImprimeDocumento()
{
    // Frees the parameter controls while the form and gbParametros, their parent, still exist.
    LimpaParametros();
}

void TF_ImprimeDocumento::btnDocumentoClick(ui::Component*)
{
    if (edtDocumento.CanFocus())
        edtDocumento.SetFocus();
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #7730*/ M.ID_MODELO_DOCUMENTO \"Código\", M.DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA.MODELO_DOCUMENTO M\n"
                       " WHERE ")
            + AcessoModeloDocumento(),
        1, 1, 2, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    edtDocumento.SetText(QString::number(escolha.toDouble(), 'f', 0));
    NovoDocumento = edtDocumento.Text();
    // The focus was put on this field before the search, so the choice itself brings no exit
    // event; the call loads the parameters at once.
    edtDocumentoExit(&edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // Loading on the key press gives the new editors before the focus moves. The exit event that
    // follows finds the number unchanged and returns early. Enter is consumed, while Tab goes on
    // to move the focus.
    if (Key == ui::VK_RETURN || Key == ui::VK_TAB)
        edtDocumentoExit(&edtDocumento);
    if (Key == ui::VK_RETURN)
        Key = 0;
}

// Returns false only for a number with no template; an unchanged number or an empty field counts
// as success.
bool TF_ImprimeDocumento::edtDocumentoExit(ui::Component*)
{
    const QString texto = edtDocumento.Text().trimmed();
    const double numero = texto.toDouble();
    // Without this test, leaving the field again would rebuild the editors and lose the values
    // typed in them.
    if (numero == AntigoDocumento)
        return true;
    m_motor.DestroiComponentesModelo();
    AntigoDocumento = numero;
    LimpaParametros();
    if (texto.isEmpty())
        return true;
    const TModeloDocumento modelo = LeModeloDocumento(numero);
    if (modelo.id == 0) {
        lblDocumento.SetCaption(QStringLiteral("<Nenhum>"));
        ui::MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    lblDocumento.SetCaption(modelo.descricao);
    MontaParametros(numero);
    return true;
}

// Lays the parameters out top to bottom, with count as the offset of the current row: a plain row
// takes 25 pixels and a list 50. After one list the next editor stands at 75, that is 50 + 25.
void TF_ImprimeDocumento::MontaParametros(double modelo)
{
    qryParametros.Close();
    qryParametros.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    qryParametros.Open();
    const int limite = ui::screenArea().height() - 70;
    // The group box grows with each row, but the form only while it fits. On a screen area 768
    // high the limit is 698, so a form of 690 stays at 690 when 25 more are asked for.
    const auto cresce = [this, limite](int pixels) {
        gbParametros.SetHeight(gbParametros.Height() + pixels);
        if (limite >= Height() + pixels)
            SetHeight(Height() + pixels);
    };
    int count = 0;
    for (qryParametros.First(); !qryParametros.Eof(); qryParametros.Next()) {
        const auto campo
            = [this](const char* nome) { return qryParametros.FieldByName(QString::fromLatin1(nome)); };
        auto p = std::make_unique<Parametro>();
        p->nome = campo("NOME")->AsString();
        p->tipo = campo("TIPO")->AsString().toUpper();
        p->ordem = campo("ORDEM")->AsInteger();
        const int tamanho = campo("TAMANHO")->AsInteger();
        const int top = count + 25;
        cresce(25);
        p->rotulo = std::make_unique<ui::Label>(this, QStringLiteral("lbl") + p->nome, &gbParametros);
        p->rotulo->SetCaption(campo("LABEL")->AsString());
        p->rotulo->SetAlignment(ui::taRightJustify);
        p->rotulo->SetBounds(2, count + 28, 100, 16);
        bool lista = false;
        // Text and number editors start with VALOR_DEFAULT. A date starts at today and a list
        // empty, whatever default the parameter has.
        if (p->tipo == u"CARACTER" || p->tipo == u"NUMÉRICO") {
            auto e = std::make_unique<ui::Edit>(this, p->nome, &gbParametros);
            e->SetText(campo("VALOR_DEFAULT")->AsString());
            e->SetBounds(104, top, tamanho, 24);
            p->editor = std::move(e);
        } else if (p->tipo == u"DATA") {
            auto d = std::make_unique<ui::DateTimePicker>(this, p->nome, &gbParametros);
            d->SetDate(QDate::currentDate());
            d->SetBounds(104, top, tamanho, 24);
            p->editor = std::move(d);
        } else if (p->tipo == u"LISTA DE VALORES") {
            auto m = std::make_unique<ui::Memo>(this, p->nome, &gbParametros);
            m->SetBounds(104, top, tamanho, 50);
            m->SetHint(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            m->SetShowHint(true);
            p->editor = std::move(m);
            cresce(28);
            lista = true;
        }
        // A type outside these four leaves the label without an editor: editor() returns null for
        // it, and AtribuiParametros keeps the value that tipaParametros gave.
        if (p->editor) {
            p->editor->SetTag(p->ordem);
            p->rotulo->SetFocusControl(p->editor.get());
        }
        if (campo("PESQUISA_DESCRICAO")->AsInteger() == 1 && p->editor) {
            // The handlers keep this raw pointer. It stays valid while m_parametros grows, because
            // the container holds pointers and not the objects, and the controls that carry the
            // handlers are released with the object itself.
            Parametro* bruto = p.get();
            p->botao
                = std::make_unique<ui::SpeedButton>(this, QStringLiteral("psq") + p->nome, &gbParametros);
            p->botao->SetCaption(QStringLiteral("..."));
            p->botao->SetBounds(104 + tamanho + 2, lista ? count + 50 : top, 23, 22);
            p->botao->SetTag(p->ordem);
            // OnClick is assigned further down, so it is tested when F3 is pressed and not when
            // the handler is made. Clearing Key marks F3 as handled.
            const auto f3 = [botao = p->botao.get()](ui::Component*, ui::Word& Key, ui::ShiftState) {
                if (Key == ui::VK_F3 && botao->OnClick) {
                    Key = 0;
                    botao->OnClick(botao);
                }
            };
            p->editor->OnKeyDown = f3;
            // A list holds several values, so it gets no description label and no OnExit;
            // descricao() returns null for it.
            if (lista) {
                p->botao->OnClick = [this, bruto](ui::Component*) { PesquisaListaParametro(*bruto); };
            } else {
                p->botao->OnClick = [this, bruto](ui::Component*) { PesquisaParametro(*bruto); };
                p->descricao
                    = std::make_unique<ui::Label>(this, QStringLiteral("lblPsq") + p->nome, &gbParametros);
                p->descricao->SetBounds(104 + tamanho + 27, top + 3, 250, 16);
                p->descricao->Font().SetStyle(ui::fsBold);
                p->descricao->Font().SetColor(ui::clNavy);
                p->editor->OnExit = [this, bruto](ui::Component*) { DescreveParametro(*bruto); };
            }
        }
        count += lista ? 50 : 25;
        m_parametros.push_back(std::move(p));
    }
}

void TF_ImprimeDocumento::LimpaParametros()
{
    // Destroys the editors and with them the typed values; pointers obtained from editor(),
    // botaoPesquisa() or descricao() are dead from here on.
    m_parametros.clear();
    gbParametros.SetHeight(kAlturaVazia);
    SetHeight(kAlturaForm);
}

const TF_ImprimeDocumento::Parametro* TF_ImprimeDocumento::parametro(const QString& nome) const
{
    // Letter case is ignored, because the names come from the parameter table on one side and from
    // a query's parameters or a caller's map on the other.
    for (const auto& p : m_parametros)
        if (p->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

ui::Control* TF_ImprimeDocumento::editor(const QString& nome) const
{
    const Parametro* p = parametro(nome);
    return p ? p->editor.get() : nullptr;
}

ui::Control* TF_ImprimeDocumento::botaoPesquisa(const QString& nome) const
{
    const Parametro* p = parametro(nome);
    return p ? p->botao.get() : nullptr;
}

ui::Label* TF_ImprimeDocumento::descricao(const QString& nome) const
{
    const Parametro* p = parametro(nome);
    return p ? p->descricao.get() : nullptr;
}

// Uses AntigoDocumento and not the field's text, so the command belongs to the template whose
// editors are on screen. The command passes through ConfereComandoModelo before a look-up may run
// it.
QString TF_ImprimeDocumento::BuscaComandoPesquisa(const QString& nome)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #7730*/ Q.COMANDO_SQL, M.DESCRICAO",
            "  FROM NORVA.MODELO_DOCUMENTO_PARAMETRO P, NORVA.MODELO_DOCUMENTO_QUERY Q,",
            "       NORVA.MODELO_DOCUMENTO M", " WHERE P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO",
            "   AND UPPER(P.NOME) = UPPER(:NOME)",
            "   AND Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY",
            "   AND M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO" },
        { { "ID_MODELO_DOCUMENTO", AntigoDocumento }, { "NOME", nome } });
    q->Open();
    const QString sql = q->FieldByName(QStringLiteral("COMANDO_SQL"))->AsString();
    ConfereComandoModelo(sql, nome, q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    return sql;
}

void TF_ImprimeDocumento::PesquisaParametro(Parametro& p)
{
    const QString sql = BuscaComandoPesquisa(p.nome);
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 1, 2, pgWordSearch, QString());
    if (!escolha.isNull()) {
        if (auto* m = dynamic_cast<ui::Memo*>(p.editor.get())) {
            m->AddLine(escolha.toString());
        } else {
            p.editor->SetText(escolha.toString());
            // SetText does not move the focus, so the exit handler is run by hand to refresh the
            // description beside the editor.
            if (p.editor->OnExit)
                p.editor->OnExit(p.editor.get());
        }
    }
    if (p.editor->CanFocus())
        p.editor->SetFocus();
}

// The look-up may name the template's number as ":edtDocumento"; it is bound, as an integer.
void TF_ImprimeDocumento::PesquisaListaParametro(Parametro& p)
{
    const QString sql = BuscaComandoPesquisa(p.nome);
    bool inteiro = false;
    const qlonglong documento = edtDocumento.Text().trimmed().toLongLong(&inteiro);
    ValoresPesquisa valores;
    if (inteiro)
        valores.insert(QStringLiteral("edtDocumento"), documento);
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), valores);
    auto* memo = dynamic_cast<ui::Memo*>(p.editor.get());
    // Each choice adds a line and the earlier ones stay, so a list is built by repeated look-ups.
    if (!escolha.isNull() && memo)
        memo->AddLine(escolha.toString());
    if (p.editor->CanFocus())
        p.editor->SetFocus();
}

// The description of the typed value: the look-up's second column where its first column, as text,
// equals the value (bound).
void TF_ImprimeDocumento::DescreveParametro(Parametro& p)
{
    const QString valor = p.editor->Text().trimmed();
    if (valor.isEmpty()) {
        p.descricao->SetCaption(QString());
        return;
    }
    const QString sql = BuscaComandoPesquisa(p.nome);
    // The command runs once just to learn the name of its first column, which the filter below
    // needs.
    auto colunas = NovaQuery();
    colunas->SQL().Add(sql);
    colunas->Open();
    const QString primeira = colunas->Fields(0)->FieldName();
    auto q = NovaQuery();
    // With a first column CODIGO and the value 12 this runs SELECT * FROM (command) WHERE
    // TO_CHAR("CODIGO") = :VALOR. The comparison is between texts, so "012" does not find the
    // number 12. Quotes within the column name are doubled to keep it one identifier.
    q->SQL().Add(QStringLiteral("SELECT * FROM (%1) WHERE TO_CHAR(\"%2\") = :VALOR")
                     .arg(sql, QString(primeira).replace(u'"', QStringLiteral("\"\""))));
    q->ParamByName(QStringLiteral("VALOR"))->SetAsString(valor);
    q->Open();
    p.descricao->SetCaption(q->IsEmpty() || q->FieldCount() < 2 ? QString() : q->Fields(1)->AsString());
}

// The template's parameters give the queries' parameters of their names a type and, unless
// internal, their default.
void TF_ImprimeDocumento::tipaParametros(double modelo)
{
    // Needs the engine's components to exist, and must run before AtribuiParametros, which reads
    // the types set here to tell numbers from text. Unlike qryParametros, this query reads
    // internal parameters too.
    auto q = NovaQuery(
        { "SELECT /*PRG #7730*/ NOME, TIPO, VALOR_DEFAULT, PARAMETRO_INTERNO",
            "  FROM NORVA.MODELO_DOCUMENTO_PARAMETRO", " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO" },
        { { "ID_MODELO_DOCUMENTO", modelo } });
    q->Open();
    for (const QString& nome : m_motor.nomesComponentes()) {
        db::Query& consulta = *m_motor.consulta(nome);
        for (int i = 0; i < consulta.ParamCount(); ++i) {
            db::Param& param = *consulta.Params().Items(i);
            for (q->First(); !q->Eof(); q->Next()) {
                if (q->FieldByName(QStringLiteral("NOME"))
                        ->AsString()
                        .compare(param.Name(), Qt::CaseInsensitive)
                    != 0)
                    continue;
                const QString tipo = q->FieldByName(QStringLiteral("TIPO"))->AsString().toUpper();
                const QString padrao = q->FieldByName(QStringLiteral("VALOR_DEFAULT"))->AsString();
                const bool interno = q->FieldByName(QStringLiteral("PARAMETRO_INTERNO"))->AsInteger() == 1;
                if (tipo == u"CARACTER") {
                    if (!interno)
                        param.SetAsString(padrao);
                    param.SetDataType(db::ParamType::String);
                } else if (tipo == u"NUMÉRICO") {
                    if (!interno)
                        param.SetAsFloat(numeroDigitado(padrao));
                    param.SetDataType(db::ParamType::Float);
                } else if (tipo == u"DATA") {
                    // A default that does not read as dd/MM/yyyy leaves the value alone, and the
                    // parameter is still typed as a date.
                    const QDate data = QDate::fromString(padrao, QStringLiteral("dd/MM/yyyy"));
                    if (!interno && data.isValid())
                        param.SetAsDateTime(QDateTime(data, QTime()));
                    param.SetDataType(db::ParamType::DateTime);
                } else if (!interno) {
                    // A list, or a type not named above, passes its default as it stands and sets
                    // no type.
                    param.SetValue(padrao);
                }
            }
        }
    }
}

void TF_ImprimeDocumento::AtribuiParametros()
{
    for (const QString& nome : m_motor.nomesComponentes()) {
        db::Query& consulta = *m_motor.consulta(nome);
        consulta.Close();
        for (int i = 0; i < consulta.ParamCount(); ++i) {
            db::Param& param = *consulta.Params().Items(i);
            ui::Control* e = editor(param.Name());
            if (!e)
                continue;
            // A number is parsed only if tipaParametros typed the parameter as Float; a list's
            // whole text goes in as a string.
            if (auto* data = dynamic_cast<ui::DateTimePicker*>(e))
                param.SetAsDateTime(QDateTime(data->Date(), QTime()));
            else if (param.DataType() == db::ParamType::Float)
                param.SetAsFloat(numeroDigitado(e->Text()));
            else
                param.SetAsString(e->Text());
        }
    }
    // A list's lines under its key, for the template's SQL to read from CARACTER.
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // A list with ORDEM 3 and the lines A and B ends as two rows under key 3. Deleting first
    // removes the lines of an earlier run, so an emptied list leaves no rows. The single commit
    // covers the lists together.
    for (const auto& p : m_parametros) {
        auto* memo = dynamic_cast<ui::Memo*>(p->editor.get());
        if (!memo)
            continue;
        NovaQuery({ "DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE" }, { { "CHAVE", p->ordem } })->ExecSQL();
        for (const QString& linha : memo->Lines())
            NovaQuery({ "INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:CHAVE, :CARACTER)" },
                { { "CHAVE", p->ordem }, { "CARACTER", linha } })
                ->ExecSQL();
    }
    transacao.commit();
}

void TF_ImprimeDocumento::copiaParametros(const QVariantMap& Params)
{
    for (auto it = Params.begin(); it != Params.end(); ++it) {
        // A name without an editor is skipped, and an editor whose name is not in the map keeps
        // its content.
        ui::Control* e = editor(it.key());
        if (!e)
            continue;
        if (auto* data = dynamic_cast<ui::DateTimePicker*>(e)) {
            const QVariant& v = it.value();
            // A number is a day count from 30/12/1899, as the callers' dates are.
            data->SetDate(v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
                    ? v.toDate()
                    : QDate(1899, 12, 30).addDays(static_cast<qint64>(v.toDouble())));
        } else if (auto* memo = dynamic_cast<ui::Memo*>(e)) {
            // The two-character break stands first in the pattern so that the pair counts as one;
            // matched singly it would put an empty line between the values.
            memo->SetLines(it.value().toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
        } else {
            e->SetText(it.value().toString());
        }
    }
}

// The editors must exist before copiaParametros can fill them, hence the explicit exit call; false
// means that the template was not found and the person has been told. The same number twice in a
// row keeps the editors, with earlier values in those that Params does not name. executa still
// shows the print dialog.
void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const QVariantMap& Params, ui::Component*)
{
    edtDocumento.SetText(QString::number(ID, 'f', 0));
    if (!edtDocumentoExit(&edtDocumento))
        return;
    copiaParametros(Params);
    executa(false);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const QVariantMap& Params, ui::Component*)
{
    edtDocumento.SetText(QString::number(ID, 'f', 0));
    if (!edtDocumentoExit(&edtDocumento))
        return;
    copiaParametros(Params);
    executa(true);
}

void TF_ImprimeDocumento::B_VisualizaClick(ui::Component*)
{
    executa(true);
}

void TF_ImprimeDocumento::B_ImprimeClick(ui::Component*)
{
    executa(false);
}

// The copies filled with the edited values; false when nothing could be prepared.
bool TF_ImprimeDocumento::preparaDocumentos(const TModeloDocumento& modelo, QStringList& arquivos)
{
    // Started first, so that a failure leaves nothing half prepared. After that the order is
    // fixed: queries, then types, then edited values, and only then the filling of the copies.
    if (!saida_modelo::iniciaOpenOffice())
        return false;
    m_motor.CriaComponentesModelo(modelo.id, 'D');
    tipaParametros(modelo.id);
    AtribuiParametros();
    try {
        arquivos = m_motor.PreencheDocumento(modelo, modelo.nomeArquivo, false, true);
    } catch (const sys::Error&) {
        saida_modelo::semAcessoAoModelo();
        return false;
    }
    return true;
}

void TF_ImprimeDocumento::executa(bool visualiza)
{
    if (edtDocumento.Text().trimmed().isEmpty()) {
        saida_modelo::advertencia(QStringLiteral("Informe um modelo antes !!!"), ui::MB_ICONWARNING);
        return;
    }
    TModeloDocumento modelo;
    try {
        Q_Reports.Close();
        Q_Reports.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))
            ->SetAsFloat(edtDocumento.Text().toDouble());
        Q_Reports.Open();
        if (Q_Reports.IsEmpty())
            throw core::ModuleError(QString());
        modelo = ModeloDaLinha(Q_Reports);
    } catch (const std::exception&) {
        saida_modelo::advertencia(
            QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"),
            ui::MB_ICONERROR);
    }
    // Releases the engine's components on whatever way out follows, be it an early return, a
    // cancelled dialog or an exception. It must stand before the first CriaComponentesModelo.
    struct Descarta {
        TMotorModelo& motor;
        ~Descarta() { motor.DestroiComponentesModelo(); }
    } descarta { m_motor };
    if (modelo.relatorio()) {
        m_motor.CriaComponentesModelo(modelo.id, 'R');
        tipaParametros(modelo.id);
        if (visualiza) {
            // AtribuiParametros goes as a callback, so the editors are read when relatorio calls
            // it and not here.
            saida_modelo::relatorio(this, m_motor, modelo, true, [this] { AtribuiParametros(); });
            return;
        }
        ui::PrintSetup escolha;
        if (!ui::PrintDialog(escolha))
            return;
        // A copy count of zero or less is taken as one.
        saida_modelo::relatorio(
            this, m_motor, modelo, false, [this] { AtribuiParametros(); }, escolha.printerName,
            escolha.copies > 0 ? escolha.copies : 1);
        return;
    }
    // Tested after the report branch, because only document templates need an office program.
    if (sys::officeSoftware() == u"NENHUM") {
        saida_modelo::semSoftware();
        return;
    }
    QStringList arquivos;
    // The copies are filled before the print dialog, so cancelling it later leaves them made but
    // not printed.
    if (!preparaDocumentos(modelo, arquivos))
        return;
    if (visualiza) {
        saida_modelo::visualizaArquivos(arquivos);
        saida_modelo::concluido();
        return;
    }
    // With no copy there is nothing to print, so neither the dialog nor concluido is reached.
    if (arquivos.isEmpty())
        return;
    ui::PrintSetup escolha;
    if (!ui::PrintDialog(escolha))
        return;
    saida_modelo::imprimeArquivos(arquivos, escolha.printerName, escolha.copies > 0 ? escolha.copies : 1);
    saida_modelo::concluido();
}

void TF_ImprimeDocumento::FormClose(ui::Component*, ui::TCloseAction&)
{
    // Only the engine's components go here; the editors stay until LimpaParametros runs.
    m_motor.DestroiComponentesModelo();
}
