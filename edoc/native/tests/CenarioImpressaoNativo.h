/*
 * Answers a form's queries from a few public fields and records its calls to the fiscal components
 * and the shell, so a test can check what was printed, previewed or opened. A test fills notas,
 * ctes or the imported document's fields, opens the matching tab or query, acts on the form, and
 * reads chamadas(), pedidos() and linhas(). The fields are read at each query, so changes count
 * from the next opening. One statement writes back: storing a note's XML updates notas, and the
 * next selection returns it. The keys come from the document number alone, so the rows and the XML
 * built for a number agree.
 */
#pragma once

// Company 3's in-process form for the print and preview roads, over the scripted database and
// components. The tests bring their own dialog host.

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/EdocTipos.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace impressao_nativo {

using db::FieldType;
using db::scripted::Answer;
using Linhas = std::vector<std::vector<QVariant>>;
using ui::person::click;

// The number serves as the key's code too, so the same number gives the same key wherever it is
// built.
inline QString chaveNFe(int numero)
{
    fiscal::replies::KeyParts p;
    p.cnpj = QStringLiteral("11222333000343");
    p.number = numero;
    p.code = numero;
    return fiscal::replies::accessKey(p);
}

// The 25 fixed digits, the number in nine and again in ten make 44. Number 77 ends in
// 0000000770000000077.
inline QString chaveCTe(int numero)
{
    return QStringLiteral("3525061122233300034357001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

// An empty xml stands for a document with none stored. The pdf option is sent only with the notes;
// the CT-e rows ignore it.
struct Documento {
    int id;
    int numero;
    QString situacao;
    QString xml = {};
    int pdf = 0;
};

inline const QString kRecusa = QStringLiteral(
    "Os Documentos %1 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");

// Company 3's in-process form over the scripted database and components: the NF-e selection with
// its stored XML and print option, the CT-e tab's list and selection (every CT-e ticked) with the
// stored XML read by id, the imported supplier document with the XML the authority made available,
// empty conference reports, a shell that records, and "HP Fiscal" chosen on the form.
class CenarioImpressaoNativo {
public:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    QTemporaryDir modelos;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };

    std::vector<Documento> notas;
    std::vector<Documento> ctes;
    // The imported document: its species, situation text and the authority's XML rows.
    QString especie = QStringLiteral("NFe");
    QString situacaoImportada = QStringLiteral("Fechada");
    // Each row holds the key, the zip name and the XML, in that order; left empty, the authority
    // has made nothing available.
    Linhas xmlImportado;
    // Its number, 88123, is the one the imported row shows, so key and number must change
    // together.
    const QString kChaveImportada = chaveNFe(88123);
    TF_eDoc_Nativo* f = nullptr;

    CenarioImpressaoNativo()
    {
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        fiscal.state.templatesFolder = modelos.path() + u'/';
        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            Linhas r;
            // Every note is returned, whatever ids the form put in its selection, so a test
            // narrows the selection by what it leaves in notas.
            for (const Documento& n : notas)
                r.push_back({ n.id, 1, n.numero, n.situacao, chaveNFe(n.numero), 1, n.pdf, 0, n.xml, 3.0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "IMPRIME_DOCUMENTO_PDF", FieldType::Integer },
                    { "NFE_TARJA_CANCELADA", FieldType::Integer }, { "ARQUIVO_NFE", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float } },
                r);
        });
        // The stored XML is what the next selection reads.
        server.addHandler("PRG #2186", [this](db::scripted::Call& c) {
            // The loop takes references because the XML must stay in notas itself. An id that
            // matches no note stores nothing, yet the answer is still one row affected.
            for (Documento& n : notas)
                if (n.id == c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt())
                    n.xml = c.value(QStringLiteral("ARQUIVO_NFE")).toString();
            return Answer::affected(1);
        });
        // The list and the selection get the same rows, so the selection always holds every CT-e
        // of the list.
        for (const char* lista : { "PRG #2601\\*", "PRG #2602\\*" })
            server.addHandler(QString::fromLatin1(lista), [this](db::scripted::Call&) {
                Linhas r;
                for (const Documento& c : ctes)
                    r.push_back({ double(c.id), 3.0, 1, c.numero, c.situacao, 1, chaveCTe(c.numero), 1, 0 });
                return Answer::result(
                    { { "ID_CTE", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                        { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                        { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                        { "CHAVE_ACESSO", FieldType::String }, { "SEL", FieldType::Integer },
                        { "DOCUMENTO_MANUAL", FieldType::Integer } },
                    r);
            });
        server.addHandler("PRG #2679", [this](db::scripted::Call& c) {
            Linhas r;
            // A CT-e without XML still gives a row, with an empty text; only an unknown id gives
            // no row.
            for (const Documento& x : ctes)
                if (x.id == c.value(QStringLiteral("ID_CTE")).toInt())
                    r.push_back({ x.xml });
            return Answer::result({ { "ARQUIVO_CTE", FieldType::String } }, r);
        });
        server.addHandler("PRG #2102", [this](db::scripted::Call&) {
            return Answer::result(
                { { "IMPORTADA", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "ESPECIE", FieldType::String }, { "NOTA_ENTRADA", FieldType::Integer },
                    { "CHAVE_ACESSO_NFE", FieldType::String }, { "SITUACAO_NOTA", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float } },
                Linhas { { 1, 5104, especie, 88123, kChaveImportada, situacaoImportada, 3.0 } });
        });
        server.addHandler("PRG #2200", [this](db::scripted::Call&) {
            return Answer::result({ { "CHAVE", FieldType::String }, { "ARQUIVO_ZIP_NOME", FieldType::String },
                                      { "ARQUIVO_XML", FieldType::String } },
                xmlImportado);
        });
        // No conference report has a document to show.
        server.addResult("PRG #2199", { { "ID_NOTA_FISCAL", FieldType::Integer } }, {});
        server.addResult("PRG #2605", { { "ID_CTE", FieldType::Float } }, {});
        server.addResult("CODIGO_PAIS_EMPRESA FROM NORVA.CONFIG_NORVA",
            { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
        f = new TF_eDoc_Nativo();
        f->FNomeImpressora = QStringLiteral("HP Fiscal");
        // All the tabs are hidden first so that just the NF-e one stays visible, whatever the form
        // showed on creation.
        for (ui::TabSheet* a :
            { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra, &f->TabSheetRomaneio,
                &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetNFe.SetTabVisible(true);
    }
    // The form and its components go before the stand-in that made them.
    ~CenarioImpressaoNativo() { ui::application().freeOwned(); }

    QString nfeXml(int numero)
    {
        // Builds an XML from the key field alone and wraps it as the processed note; the other
        // fields are not filled in.
        return fiscal.replies().nfeProc(fiscal::scripted::tx2ToXml(
            fiscal::DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + chaveNFe(numero)));
    }
    QString cteXml(int numero)
    {
        // Unlike the note's, this XML is not wrapped in a processing envelope.
        return fiscal::scripted::tx2ToXml(
            fiscal::DocumentKind::Cte, QStringLiteral("id_3=CTe") + chaveCTe(numero));
    }
    void usaNFCe()
    {
        // The flag and the component are set together. The name before :: skips the member called
        // fiscal, so this is the namespace's factory, where instalada has put the scripted one.
        f->FIs_NFCe = true;
        f->fcNFCe = fiscal::factory().createNfce();
    }
    void abreAbaCTe()
    {
        // Fill ctes before this call, since the query is opened here. The tab is made visible
        // before it becomes the active page.
        f->TabSheetNFe.SetTabVisible(false);
        f->TabSheetCTe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetCTe);
        f->Q_Cte.Open();
    }
    void abreImportado()
    {
        f->vIdentificador = kIdentificadorNotaEntrada.toString();
        // Closing first lets a second call read the fields a test has changed since.
        f->Q_NotasDestinadas.Close();
        f->Q_NotasDestinadas.Open();
    }

    // The calls of an operation ("ExportarDanfe") in order.
    std::vector<fiscal::scripted::Call> chamadas(const QString& operacao) const
    {
        std::vector<fiscal::scripted::Call> r;
        // The operation's name must match exactly; a misspelt one gives an empty list, just like
        // an operation that was not called.
        for (const auto& c : fiscal.log())
            if (c.type == fiscal::scripted::Call::Type::Operation && c.operation == operacao)
                r.push_back(c);
        return r;
    }
    QStringList pedidos(sys::RecordingShellHost::Verb verbo) const
    {
        QStringList r;
        for (const auto& p : shell.requests)
            if (p.verb == verbo)
                r << p.path;
        return r;
    }
    QStringList linhas(ui::TColor cor) const
    {
        QStringList r;
        // Empty lines are left out, so the indexes count only lines with text.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor && !f->RichProgresso.Line(i).isEmpty())
                r << f->RichProgresso.Line(i);
        return r;
    }
};

} // namespace impressao_nativo
