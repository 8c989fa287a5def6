// The collection-title sub-tabs: a bank slip's bar code or typed line typed into the sub-tab's entry,
// checked and cut by the field layout of the modality's bar-code type into the record's columns, and
// the field grid that shows those columns and writes the clerk's corrections back.

#include <QDate>
#include <QScopeGuard>

#include "framework/DetailGridComum.h"
#include "payables/modality/CodigoBoleto.h"
#include "payables/modality/ColetaBoleto.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbCtrlGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

using modalidade::ColetaBoleto;

// The literal holds an accented letter in UTF-8, hence the fromUtf8 at its uses; read as Latin-1
// the title would come out garbled.
constexpr auto kAdvertencia = ".:: Advertência ::.";

// Used in both directions: for pieces cut from a code and for values corrected in the grid. A type
// left out here would be written as plain text.
bool numerico(db::FieldType t)
{
    using T = db::FieldType;
    return t == T::Integer || t == T::SmallInt || t == T::Float || t == T::Currency || t == T::BCD
        || t == T::LargeInt;
}

bool data(db::FieldType t)
{
    return t == db::FieldType::Date || t == db::FieldType::DateTime;
}

// A piece as the column takes it: a number column only digits, a date column a date written
// ddMMyyyy; an empty value where the piece does not convert.
std::optional<QVariant> converte(const db::Field& f, const QVariant& v)
{
    // A null piece, or one that is no longer text, is passed on unchanged; the conversions below
    // are for text.
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    const QString texto = v.toString();
    if (numerico(f.DataType())) {
        // An empty piece is refused for a number column rather than stored as zero.
        auto d = text::Decimal::fromPlainText(texto);
        if (texto.isEmpty() || !d)
            return std::nullopt;
        return d->toVariant();
    }
    if (data(f.DataType())) {
        // "05032024" becomes 5 March 2024. "31022024" is not a real day, so the piece is refused,
        // and with it the whole code.
        const QDate d = QDate::fromString(texto, QStringLiteral("ddMMyyyy"));
        if (!d.isValid())
            return std::nullopt;
        return QVariant(d);
    }
    return v;
}

} // namespace

// Defines the columns of the grid's own dataset and its events. It must come before
// CarregaCamposBoleto, which creates the dataset from these fields and fills it by name.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaGrade()
{
    Q_Grid.AddField(QStringLiteral("DESCRICAO_CAMPO"), db::FieldType::String, 100);
    Q_Grid.AddField(QStringLiteral("VALOR_CAMPO"), db::FieldType::String, 200);
    // Names the record column that a row stands for; the write-back finds its target through it,
    // so it is stored but not displayed.
    Q_Grid.AddField(QStringLiteral("NOME_CAMPO"), db::FieldType::String, 30);
    // The value as loaded: a row is written back only once the clerk changed it, so that a column
    // changed or cleared since the grid was loaded is not overwritten with what the grid showed.
    Q_Grid.AddField(QStringLiteral("VALOR_CARREGADO"), db::FieldType::String, 200);
    // The grid lists the layout's fields: the clerk corrects values, adds no field.
    Q_Grid.BeforeInsert = [this](db::Dataset&) {
        // The loader appends its rows with the flag set; any other insertion is stopped silently
        // by the abort.
        if (!m_carregandoGrade)
            throw ui::Abort();
    };
    // Moving to another row writes the row left, and the row reached as it stands.
    const auto escreveLinha = [this](db::Dataset&) {
        // Loading and the full pass both move the cursor row by row. Without the two flags each of
        // those moves would start a write-back of its own.
        if (!m_carregandoGrade && !m_percorrendoGrade)
            SetaValorCampoBoleto(false);
    };
    Q_Grid.BeforeScroll = escreveLinha;
    Q_Grid.AfterScroll = escreveLinha;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaGradeBoleto(ui::Control* subAba, int topo)
{
    // Sub-tabs without an entry in the slip table get no grid and no clear button.
    const ColetaBoleto* coleta = nullptr;
    for (const ColetaBoleto& c : modalidade::coletasBoleto())
        if (subAba->Name() == QLatin1String(c.subAba))
            coleta = &c;
    if (!coleta)
        return;
    montaMembrosCobranca(*coleta, subAba);
    // rg_Linha_BarraClick looks the label up by this fixed name. From here on it no longer answers
    // to the name derived from its entry.
    if (qstrcmp(coleta->tipoLeiaute, "rg_Linha_Barra") == 0)
        find<ui::Control>(rotuloDe(coleta->entrada))->SetName(QStringLiteral("lb_Linha_Barra"));
    if (coleta->limpa) {
        auto* entrada = find<ui::Control>(QLatin1String(coleta->entrada));
        auto* limpa = new ui::SpeedButton(this, QLatin1String(coleta->limpa), subAba);
        limpa->SetCaption(QStringLiteral("X"));
        limpa->SetHint(QStringLiteral("Limpar Código de Barras"));
        // The button stands 2 pixels to the right of the entry and level with it, so the entry
        // must already have its final position.
        limpa->SetBounds(entrada->Left() + entrada->Width() + 2, entrada->Top(), 23, 21);
    }
    auto* grade = new ui::DBCtrlGrid(this, QLatin1String(coleta->grade), subAba);
    grade->SetRowCount(5);
    // Five rows of 33 pixels give a height of 165; change the row count above together with this
    // factor.
    grade->SetBounds(8, topo + 4, 904, 5 * 33);
    grade->SetDataSource(&DS_Grid);
    // The description and the value entry are created inside the grid, which repeats them for each
    // row of the dataset, so one pair of controls serves all the fields.
    auto* descricao
        = new ui::DBText(this, QLatin1String(coleta->grade) + QStringLiteral("_Descricao"), grade);
    descricao->SetBounds(4, 8, 300, 15);
    descricao->SetDataSource(&DS_Grid);
    descricao->SetDataField(QStringLiteral("DESCRICAO_CAMPO"));
    auto* valor = new ui::DBEdit(this, QLatin1String(coleta->valorCampo), grade);
    valor->SetBounds(310, 5, 560, 21);
    valor->SetDataSource(&DS_Grid);
    valor->SetDataField(QStringLiteral("VALOR_CAMPO"));
}

// Needs the value entries and clear buttons that montaGradeBoleto creates, so it may run only
// after the sub-tabs have been built; the lookups are used without a test.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoletos()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const ColetaBoleto& c : modalidade::coletasBoleto()) {
        auto* entrada = find<ui::Control>(QLatin1String(c.entrada));
        entrada->OnKeyDown = ui::bind(this, &Self::CodigoBarraKeyDown);
        entrada->OnExit = ui::bind(this, &Self::CodigoBarraExit);
        find<ui::Control>(QLatin1String(c.valorCampo))->OnExit = ui::bind(this, &Self::CampoBoletoExit);
        if (c.limpa)
            find<ui::Control>(QLatin1String(c.limpa))->OnClick = ui::bind(this, &Self::LimpaCodigoBarraClick);
    }
    find<ui::Control>(QStringLiteral("rg_Linha_Barra"))->OnClick = ui::bind(this, &Self::rg_Linha_BarraClick);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick(ui::Component*)
{
    const auto* radio = find<ui::RadioGroup>(QStringLiteral("rg_Linha_Barra"));
    // With nothing selected the label keeps its text, but the reload below still takes place.
    if (radio->ItemIndex() >= 0)
        find<ui::Label>(QStringLiteral("lb_Linha_Barra"))->SetCaption(radio->Items().at(radio->ItemIndex()));
    // The slip bank's handling ends in the type's and so in the grid's reload.
    if (valor("CODIGO_BANCO_FORNECEDOR").isNull())
        CarregaCamposBoleto();
    else
        edBancoExit(nullptr);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_RETURN)
        return;
    const ColetaBoleto* coleta = modalidade::coletaDoComponente(Sender->Name());
    QString texto = static_cast<ui::Edit*>(Sender)->Text();
    if (coleta && coleta->apara)
        texto = texto.trimmed();
    // An empty entry, or a lone "!", is not decoded and resets the flag to false. The flag
    // outlives the call because CodigoBarraExit reads it right after calling this handler.
    m_recusouCodigo = !texto.isEmpty() && texto != QLatin1String("!") && !SetarCodBarraBoleto();
    // A refused code keeps the focus in the entry: Enter does not move on to a second refusal.
    if (m_recusouCodigo)
        Key = 0;
}

// Checks run in a fixed order: supplier's bank, check of the code, storing of the bar code, then
// decoding. Each failure aborts, which stops the steps after it.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoBarraExit(ui::Component* Sender)
{
    const ColetaBoleto* coleta = modalidade::coletaDoComponente(Sender->Name());
    if (!coleta)
        return;
    auto* entrada = static_cast<ui::Edit*>(Sender);
    const QString texto = entrada->Text();
    // The cooperatives' slips are read for the supplier's bank: it comes first.
    if (coleta->cooperativa && !texto.trimmed().isEmpty()) {
        auto* banco = find<ui::Control>(QLatin1String(coleta->bancoEntrada));
        if (banco->Text().trimmed().isEmpty()) {
            ui::application().MessageBox(
                QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                QString::fromUtf8(kAdvertencia), ui::MB_OK | ui::MB_ICONWARNING);
            banco->SetFocus();
            throw ui::Abort();
        }
    }
    const auto* radio = find<ui::RadioGroup>(QLatin1String(coleta->tipoLeiaute));
    // Item 1 of the radio means a typed line; item 0 or no selection means a bar code.
    // SetarCodBarraBoleto and CarregaCamposBoleto read it the same way.
    const auto leitura
        = radio->ItemIndex() == 1 ? boleto::Leitura::LinhaDigitavel : boleto::Leitura::CodigoBarra;
    // Whether a code is verified depends on the payment kind as well as the sub-tab; other kinds
    // go straight on to the decoding step.
    if (!texto.isEmpty() && modalidade::tipoVerificado(*coleta, valor("MODALIDADE_PAGAMENTO").toString())) {
        // A typed line usually carries dots and blanks between its groups, which are removed
        // before the check; a bar code is checked exactly as it was read.
        const QString limpo
            = leitura == boleto::Leitura::LinhaDigitavel ? boleto::semSeparadores(texto) : texto;
        if (const auto recusa = boleto::verifica(limpo, leitura)) {
            ui::MessageDlg(recusa->motivo, ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        // The column holds the bar-code form whichever way the slip was entered: a typed line is
        // converted first. This happens while editing and not when the record is just being
        // viewed.
        if (coleta->guardaCodigoBarra && detailgrid::EmEdicao(modalidade()))
            poe("CODIGO_BARRA_BOLETO",
                leitura == boleto::Leitura::CodigoBarra ? limpo
                                                        : boleto::converteLinhaDigitavelCodigoBarra(limpo));
    }
    // A typed line is decoded on leaving the entry; a bar code only on Enter.
    if (leitura == boleto::Leitura::LinhaDigitavel) {
        // The key handler takes the key by reference and may set it to 0, so it needs a variable
        // of its own here.
        ui::Word enter = ui::VK_RETURN;
        CodigoBarraKeyDown(Sender, enter, {});
        if (m_recusouCodigo)
            throw ui::Abort();
    }
}

// Empties the entry and returns the focus to it for a new reading. The columns filled from the
// earlier code are not touched by this.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodigoBarraClick(ui::Component* Sender)
{
    const ColetaBoleto* coleta = modalidade::coletaDoComponente(Sender->Name());
    if (!coleta)
        return;
    auto* entrada = find<ui::Edit>(QLatin1String(coleta->entrada));
    entrada->SetText(QString());
    entrada->SetFocus();
}

// Returns false only when a code was refused. With no slip entry for the bank, no text or no
// configured layout there is nothing to refuse, and the result is true, so Enter goes on as usual.
bool TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto()
{
    const ColetaBoleto* coleta
        = modalidade::coletaDoBanco(valor("CODIGO_BANCO_MODALIDADE").toDouble(), leiaute_pagfor);
    if (!coleta)
        return true;
    auto* entrada = find<ui::Edit>(QLatin1String(coleta->entrada));
    const QString texto = coleta->apara ? entrada->Text().trimmed() : entrada->Text();
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return true;
    // The number doubles as the TIPO value in the configuration view: 1 selects the layout of the
    // typed line, 0 that of the bar code.
    const int tipo = find<ui::RadioGroup>(QLatin1String(coleta->tipoLeiaute))->ItemIndex() == 1 ? 1 : 0;
    const QVariant idTipo = valor("ID_TIPO_CODBAR");
    std::vector<boleto::CampoLeiaute> campos;
    if (!idTipo.isNull() && !idTipo.toString().trimmed().isEmpty()) {
        db::Query q(QString::fromLatin1(kDataBase));
        q.SQL().Assign({ QStringLiteral("SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO"),
            QStringLiteral("  FROM Norva_Fin.v_Config_Boleto"),
            QStringLiteral(" WHERE TIPO = :tipo AND ID_TIPO_CODBAR = :id_tipo_codbar"),
            QStringLiteral(" ORDER BY ORDEM") });
        q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipo.toDouble());
        q.ParamByName(QStringLiteral("tipo"))->SetAsInteger(tipo);
        q.Open();
        // Each row gives one piece: its target column, start and length. Column names are trimmed
        // and put in upper case, as CarregaCamposBoleto also does, so both look up the same
        // fields.
        for (; !q.Eof(); q.Next())
            campos.push_back({ q.FieldByName(QStringLiteral("ORDEM"))->AsInteger(),
                q.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed().toUpper(),
                q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                q.FieldByName(QStringLiteral("POSICAO"))->AsInteger(),
                q.FieldByName(QStringLiteral("TAMANHO"))->AsInteger() });
    }
    // Without a layout the code cannot be cut, so the grid is refreshed and the record stays as it
    // is.
    if (campos.empty()) {
        CarregaCamposBoleto();
        return true;
    }
    const boleto::Leiaute leiaute(std::move(campos));
    const auto leitura = tipo == 1 ? boleto::Leitura::LinhaDigitavel : boleto::Leitura::CodigoBarra;
    // Every piece is cut and converted before anything is written: a refused code leaves the record
    // as it was.
    std::vector<QVariant> valores;
    std::optional<boleto::Recusa> recusa = boleto::leCodigo(texto, leiaute, leitura, valores);
    std::vector<std::pair<db::Field*, QVariant>> escritas;
    // Values and layout columns run in parallel, so index i joins a piece to its column. A column
    // the dataset does not have is skipped; the first piece that does not convert ends the loop
    // with a refusal.
    for (size_t i = 0; !recusa && i < valores.size(); ++i) {
        db::Field* f = modalidade().FindField(leiaute.colunas()[i].nomeCampo);
        if (!f)
            continue;
        if (auto v = converte(*f, valores[i]))
            escritas.emplace_back(f, std::move(*v));
        else
            recusa = boleto::Recusa { QString::fromUtf8(leitura == boleto::Leitura::CodigoBarra
                    ? boleto::kCodigoBarraIncorreto
                    : boleto::kLinhaDigitavelIncorreta) };
    }
    if (recusa) {
        ui::MessageDlg(recusa->motivo, ui::mtError, ui::mbOK);
        CarregaCamposBoleto();
        return false;
    }
    // Editing starts only now, after every piece has passed, so a refused code does not put a
    // viewed record into edit.
    if (!detailgrid::EmEdicao(modalidade()))
        modalidade().Edit();
    // All target columns are emptied before the first is filled, so nothing from the previous slip
    // is left among them. If two pieces name one column, the later one stays.
    for (auto& [f, v] : escritas)
        f->Clear();
    // Numbers go in as decimals, which keeps the exact amount. Text is set as text even if it
    // consists of digits, so leading zeros are not lost.
    for (auto& [f, v] : escritas)
        if (auto d = text::Decimal::fromVariant(v); d && v.typeId() != QMetaType::QString)
            f->SetAsDecimal(*d);
        else
            f->SetValue(v);
    CarregaCamposBoleto();
    return true;
}

// Fills the grid with one row for each configured field, taking the current values from the
// record. It writes nothing to the record, so it can follow a successful decoding as well as a
// refused one.
void TF_Titulo_Pagar_Detalhe_Modalidade::CarregaCamposBoleto()
{
    const ColetaBoleto* coleta
        = modalidade::coletaDoBanco(valor("CODIGO_BANCO_MODALIDADE").toDouble(), leiaute_pagfor);
    const QVariant idTipo = valor("ID_TIPO_CODBAR");
    if (!coleta || idTipo.isNull() || idTipo.toString().trimmed().isEmpty())
        return;
    const int tipo = find<ui::RadioGroup>(QLatin1String(coleta->tipoLeiaute))->ItemIndex() == 1 ? 1 : 0;
    db::Query q(QString::fromLatin1(kDataBase));
    // DISTINCT merges pieces that share description and column, so such a column appears once in
    // the grid even if the layout cuts it in several steps.
    q.SQL().Assign({ QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO"),
        QStringLiteral("  FROM Norva_Fin.v_Config_Boleto"),
        QStringLiteral(" WHERE NVL(ID_TIPO_CODBAR, 0) = :id_tipo_codbar AND TIPO = :tipo") });
    q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipo.toDouble());
    q.ParamByName(QStringLiteral("tipo"))->SetAsInteger(tipo);
    q.Open();
    // The grid is closed before the result is tested: a layout without fields leaves it closed,
    // and SetaValorCampoBoleto then returns at once.
    Q_Grid.Close();
    if (q.IsEmpty())
        return;
    Q_Grid.CreateDataSet();
    // Must be set before the first Append, since BeforeInsert would otherwise abort it and the
    // scroll events would write half-filled rows back.
    m_carregandoGrade = true;
    for (; !q.Eof(); q.Next()) {
        const QString nome = q.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed().toUpper();
        QString texto;
        // Decimal columns are shown with at most two decimals and without trailing zeros, so
        // 150.00 appears as 150. A column that is null or absent from the dataset shows as empty.
        if (const db::Field* f = modalidade().FindField(nome); f && !f->IsNull())
            texto = f->DataType() == db::FieldType::Float || f->DataType() == db::FieldType::Currency
                    || f->DataType() == db::FieldType::BCD
                ? f->AsDecimal().format(QStringLiteral("0.##"))
                : f->AsString();
        Q_Grid.Append();
        Q_Grid.FieldByName(QStringLiteral("DESCRICAO_CAMPO"))
            ->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(texto);
        // Receives the same text as the value, so a freshly loaded row counts as unchanged and is
        // not written back.
        Q_Grid.FieldByName(QStringLiteral("VALOR_CARREGADO"))->SetAsString(texto);
        Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(nome);
        Q_Grid.Post();
    }
    m_carregandoGrade = false;
    Q_Grid.First();
}

// Copies corrected rows into the record: the current row when called with false, every row with
// true. Nothing happens outside editing or while the grid is closed or empty.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos)
{
    if (!detailgrid::EmEdicao(modalidade()) || !Q_Grid.Active() || Q_Grid.IsEmpty())
        return;
    // A value still being typed is posted first, so that the comparison below sees the finished
    // row.
    if (Q_Grid.State() == db::DataSetState::Edit)
        Q_Grid.Post();
    const auto escreve = [this] {
        const QString nome = Q_Grid.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString();
        db::Field* f = nome.isEmpty() ? nullptr : modalidade().FindField(nome);
        if (!f)
            return;
        const QString texto = Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString().trimmed();
        // Both sides are trimmed, so blanks alone are not a change. If a row was loaded with "100"
        // and still shows "100", the column keeps its present value, even one set elsewhere in the
        // meantime.
        if (texto == Q_Grid.FieldByName(QStringLiteral("VALOR_CARREGADO"))->AsString().trimmed())
            return;
        // An empty value leaves the column empty; a number column takes the number shown.
        if (texto.isEmpty())
            f->Clear();
        else if (numerico(f->DataType()))
            f->SetAsDecimal(text::Decimal::parse(texto));
        else
            f->SetAsString(texto);
        // The text written becomes the new reference. After "100" is corrected to "120", leaving
        // the entry and then the row writes the column once, not twice.
        Q_Grid.Edit();
        Q_Grid.FieldByName(QStringLiteral("VALOR_CARREGADO"))->SetAsString(texto);
        Q_Grid.Post();
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    // The clerk's row is remembered because the pass ends past the last one.
    const auto marca = Q_Grid.RecNo();
    m_percorrendoGrade = true;
    // The guard lowers the flag on every way out, even if a value fails to convert and throws.
    // Since it acts at the end of the method, the return to the remembered row below is still
    // covered by the flag.
    const auto fim = qScopeGuard([this] { m_percorrendoGrade = false; });
    for (Q_Grid.First(); !Q_Grid.Eof(); Q_Grid.Next())
        escreve();
    Q_Grid.SetRecNo(marca);
}

// Leaving the value entry writes its row at once, without waiting for a move to another row, which
// may not come in a grid with a single field.
void TF_Titulo_Pagar_Detalhe_Modalidade::CampoBoletoExit(ui::Component*)
{
    SetaValorCampoBoleto(false);
}
