// What a new modality gets when each payment kind of a bank layout is chosen, walked on the form as
// a clerk does and written as one text per layout, compared whole with the file kept beside the
// tests (NORVA_UPDATE_GOLDEN=1 writes the files instead): a change to any table shows as a diff.

#include <QDir>
#include <QFile>

#include "payables/modality/tests/LeiautesTeste.h"

namespace {

using modalidade::AbaLeiaute;
using modalidade::CampoAba;
using modalidade::Leiaute;

// Each row drives one comparison: the test hands it to percorre, which opens a title, picks every
// kind from tiposDe on a fresh modality and gathers the text descreve makes of the form and of the
// difference between two record snapshots. That text is then written to, or compared with, the
// file named by arquivo. The banco value is typed as the paying bank, aba finds the layout's table
// by name, and leiautePagfor is stored as the layout of bank 237 whichever row is running.
struct LeiauteGolden {
    const char* arquivo;
    int banco;
    const char* leiautePagfor;
    const char* aba;
};

// Bank 237 stands here twice, so for it only leiautePagfor tells the PAGFOR tab from the CNAB 240
// one. The tab names are compared case by case, so "tabSafra" and "TbSSicoob" must keep their
// spelling. A new row also needs its text file, or the comparing run stops when it cannot open it.
constexpr LeiauteGolden kLeiautes[] = {
    { "banco-do-brasil", 1, "CNAB 240", "TabBrasil" },
    { "santander", 33, "CNAB 240", "TabSantander" },
    { "itau", 341, "CNAB 240", "TabItau" },
    { "real", 356, "CNAB 240", "TabReal" },
    { "unibanco", 409, "CNAB 240", "TabUnibanco" },
    { "bradesco-pagfor", 237, "PAGFOR", "TabBradesco" },
    { "bradesco-cnab240", 237, "CNAB 240", "TabBradescoCNAB240" },
    { "banrisul", 41, "CNAB 240", "tabBanrisul" },
    { "safra", 422, "CNAB 240", "tabSafra" },
    { "sofisa", 637, "CNAB 240", "tabSofisa" },
    { "citibank", 745, "CNAB 240", "TabCitibank" },
    { "sicoob", 756, "CNAB 240", "TbSSicoob" },
    { "sicredi", 748, "CNAB 240", "TabSicredi" },
    { "hsbc", 399, "CNAB 240", "TabHSBC" },
};

QString caminhoGolden(const char* arquivo)
{
    // NORVA_TEST_DATA must be a string literal, as it is joined to the text after it at compile
    // time. cleanPath then folds the two steps up: with "/x/a/b" the itau row gives
    // "/x/modality/tests/golden/itau.txt".
    return QDir::cleanPath(QStringLiteral(NORVA_TEST_DATA "/../../modality/tests/golden/")
        + QLatin1String(arquivo) + QStringLiteral(".txt"));
}

QString texto(const QVariant& v)
{
    // Two fixed decimals keep a number's text the same from run to run: 356.0 gives "356.00". A
    // null gives an empty text, so a caller that must tell null from empty has to ask isNull as
    // well.
    if (v.userType() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

class GoldenLeiautes : public modalidade_teste::LeiautesTeste {
protected:
    void SetUp() override
    {
        // The base set-up goes first so that nothing it does to mundo can undo the bank added here
        // for the HSBC row.
        LeiautesTeste::SetUp();
        mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    }

    // The kinds a layout's list offers, in its order.
    QStringList tiposDe(const LeiauteGolden& l)
    {
        QStringList r;
        const auto textos = [&r](std::span<const modalidade::TipoPagamento> tipos) {
            for (const modalidade::TipoPagamento& t : tipos)
                r << QString::fromUtf8(t.texto);
        };
        // Two tabs have list functions of their own and are asked for first; the other fixed lists
        // are found by tab name. A null from listaFixaDaAba means the kinds live in the database
        // view, where the rows are filtered by the bank's code. The names are char pointers, hence
        // qstrcmp and not ==.
        if (qstrcmp(l.aba, "TabBradesco") == 0)
            textos(modalidade::tiposPagfor());
        else if (qstrcmp(l.aba, "TabHSBC") == 0)
            textos(modalidade::tiposHsbc());
        else if (const modalidade::ListaFixa* lista = modalidade::listaFixaDaAba(l.aba))
            textos(lista->tipos);
        else
            for (const QVariantMap& linha : mundo.visoesPagto[QStringLiteral("v_descricao_modalidade_pagto")])
                if (linha.value(QStringLiteral("codigo_banco")).toInt() == l.banco)
                    r << linha.value(QStringLiteral("descricao_modalidade")).toString();
        return r;
    }

    static QMap<QString, QVariant> registro(TF_Titulo_Pagar_Detalhe& t)
    {
        // The values are copied, so a snapshot stays as it was while the record is edited further.
        // The map sorts by column name, which keeps the order of the "set" and "cleared" lists
        // independent of the query's field order.
        QMap<QString, QVariant> r;
        db::Query& q = t.Q_Titulo_Modalidade;
        for (int i = 0; i < q.FieldCount(); ++i)
            r.insert(q.Fields(i)->FieldName(), q.Fields(i)->Value());
        return r;
    }

    // The form as the kind left it: its sub-tab, the tabs shown beside it, the controls of the header
    // and the sub-tab hidden or disabled, the panels hidden, and the record's changes.
    static QString descreve(TF_Titulo_Pagar_Detalhe_Modalidade& m, const AbaLeiaute& aba,
        const QMap<QString, QVariant>& antes, const QMap<QString, QVariant>& depois)
    {
        QStringList linhas;
        linhas << QStringLiteral("== %1 %2")
                      .arg(depois.value(QStringLiteral("MODALIDADE_PAGAMENTO")).toString(),
                          depois.value(QStringLiteral("DESCRICAO_MODALIDADE")).toString());
        const auto* paginas = m.find<ui::Control>(QLatin1String(aba.paginas));
        // A hidden page control counts as no sub-tab, whatever page it still holds as active. With
        // sub null, the later steps report the header only.
        const ui::TabSheet* sub = paginas->Visible() ? m.subAbaAtiva(aba) : nullptr;
        linhas << (sub ? QStringLiteral("sub-tab: %1 \"%2\"").arg(sub->Name(), sub->Caption())
                       : QStringLiteral("sub-tab: none"));
        QStringList abas;
        for (const modalidade::SubAba& s : aba.subAbas)
            if (m.find<ui::TabSheet>(QLatin1String(s.nome))->TabVisible())
                abas << QLatin1String(s.nome);
        linhas << QStringLiteral("tabs: ") + abas.join(QLatin1Char(' '));
        QStringList escondidos, inativos, paineis;
        // A hidden control is listed as hidden only, even if it is disabled too. The lookup is
        // used without a check, so each component named in the tables must exist on the form.
        const auto examina = [&](std::span<const CampoAba> campos) {
            for (const CampoAba& c : campos) {
                const auto* controle = m.find<ui::Control>(QLatin1String(c.componente));
                if (!controle->Visible())
                    escondidos << QLatin1String(c.componente);
                else if (!controle->Enabled())
                    inativos << QLatin1String(c.componente);
                // A field without a panel has a null name, turned into an empty text and skipped.
                // Several fields may share one panel, so it is listed once, at the first field
                // that names it.
                const QString painel = QLatin1String(c.painel ? c.painel : "");
                if (!painel.isEmpty() && !paineis.contains(painel) && !m.find<ui::Control>(painel)->Visible())
                    paineis << painel;
            }
        };
        // Beyond the header only the fields of the active sub-tab are examined; the state of
        // controls on the other pages does not reach the text.
        examina(aba.cabecalho);
        for (const modalidade::SubAba& s : aba.subAbas)
            if (sub && sub->Name() == QLatin1String(s.nome))
                examina(s.campos);
        linhas << QStringLiteral("hidden panels: ") + paineis.join(QLatin1Char(' '));
        linhas << QStringLiteral("hidden: ") + escondidos.join(QLatin1Char(' '));
        linhas << QStringLiteral("disabled: ") + inativos.join(QLatin1Char(' '));
        for (const modalidade::SubAba& s : aba.subAbas)
            for (const CampoAba& c : s.campos)
                if (sub && sub->Name() == QLatin1String(s.nome) && qstrcmp(c.coluna, "EXERCICIO") == 0)
                    if (auto* rotulo
                        = m.find<ui::Label>(QStringLiteral("Label_") + QLatin1String(c.componente)))
                        linhas << QStringLiteral("exercise: ") + rotulo->Caption();
        QStringList postos, limpos;
        for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
            // These two columns already head the block, so they are left out of the changes.
            if (it.key() == QLatin1String("MODALIDADE_PAGAMENTO")
                || it.key() == QLatin1String("DESCRICAO_MODALIDADE"))
                continue;
            // Null and empty text both print as "", so the isNull comparison is what makes a step
            // from one to the other count as a change. Whatever ends up printing as empty goes
            // under "cleared", while a zero prints "0.00" and goes under "set".
            const QVariant v = antes.value(it.key());
            if (texto(v) == texto(it.value()) && v.isNull() == it.value().isNull())
                continue;
            if (texto(it.value()).isEmpty())
                limpos << it.key();
            else
                postos << QStringLiteral("%1=%2").arg(it.key(), texto(it.value()));
        }
        linhas << QStringLiteral("set: ") + postos.join(QLatin1Char(' '));
        linhas << QStringLiteral("cleared: ") + limpos.join(QLatin1Char(' '));
        return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    // Every kind of the layout on a new modality of its own.
    QString percorre(const LeiauteGolden& l)
    {
        // Set before the title is opened, so the form finds the row's layout when bank 237 is
        // typed as the paying bank.
        mundo.bancos[237].leiaute = QLatin1String(l.leiautePagfor);
        const AbaLeiaute& aba = *modalidade::abaLeiaute(l.aba);
        QString saida;
        TF_Titulo_Pagar lista(nullptr);
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            for (const QString& tipo : tiposDe(l)) {
                SCOPED_TRACE(tipo.toStdString());
                // The handler has to be in place before the click at the end of the loop, because
                // that click opens the form the handler works on.
                host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                    auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                    ui::person::fill(m.DBEdit2, QString::number(l.banco));
                    ui::person::focus(m.DBEdit1);
                    // Taken only after the bank is typed and its entry left, so what the choice of
                    // bank writes is in both snapshots and the text shows just what the kind
                    // changed.
                    const auto antes = registro(t);
                    // The message comes up during the pick, so it must be announced before it, and
                    // for this one kind of bank 33 only.
                    if (l.banco == 33 && tipo == QString::fromUtf8("Crédito em Conta Corrente"))
                        host.expectMessage(
                            QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                                           "conta no Banco Santander para efetuar o pagamento!!"),
                            ui::mrOk, ui::mtInformation);
                    ui::person::choose(
                        *m.find<ui::ComboBox>(QLatin1String(aba.cabecalho[0].componente)), tipo);
                    // The form is described before Cancel, which drops the unsaved modality; the
                    // next kind then starts from a new one instead of from this kind's leftovers.
                    saida += descreve(m, aba, antes, registro(t));
                    m.MainTable->Cancel();
                    m.Close();
                });
                ui::person::click(t.SpeedButton1);
            }
        });
        return saida;
    }
};

TEST_F(GoldenLeiautes, EachKindOfEachLayoutGivesANewModalityWhatItsFileSays)
{
    for (const LeiauteGolden& l : kLeiautes) {
        SCOPED_TRACE(l.arquivo);
        const QString atual = percorre(l);
        QFile arquivo(caminhoGolden(l.arquivo));
        // In this mode nothing is compared: the file is replaced with the current text and the
        // loop goes on to the next layout.
        if (qEnvironmentVariableIntValue("NORVA_UPDATE_GOLDEN") == 1) {
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(atual.toUtf8());
            continue;
        }
        // A file that cannot be opened ends the whole test, while a differing text only marks a
        // failure and lets the remaining layouts be compared. Neither mode opens the file as text,
        // so line ends count in the comparison.
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        EXPECT_EQ(atual.toStdString(), QString::fromUtf8(arquivo.readAll()).toStdString());
    }
}

} // namespace
