// The save of the mapped document: the checks inside the transaction, the invoice header, its
// cattle orders, bulletins, cost rows, delivered orders and payable titles, all in one transaction.
// A refusal or an error rolls everything back and reaches the clerk once, as "Erro ao importar nota
// N - " and its text; the form stays open and can be saved again.

#include <array>
#include <set>
#include <string_view>

#include <QDate>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/LinhasEmOrdem.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

// Set just before the commit and cleared in both error handlers, so after a failed save, a failed
// commit included, it reads false.
bool vNotaImportadaXML = false;
// Cleared by each save that gets through its writing. EntregaNotaImportada sets it when closing
// the invoice fails, and then chooses its message by it.
bool importadaComInconsistencia = false;

namespace {

using text::Decimal;

db::Field* campo(const db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

// Text is compared and parsed without surrounding blanks, so a field holding only spaces counts as
// empty.
QString texto(const db::Dataset& d, const char* nome)
{
    return mapeamento::aparado(campo(d, nome)->AsString());
}

Decimal decimal(const db::Dataset& d, const char* nome)
{
    return campo(d, nome)->AsDecimal();
}

// A refusal of the save's checks inside the transaction: its text, wrapped once.
[[noreturn]] void recusa(const QString& texto)
{
    throw core::ModuleError(texto);
}

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

// The overload for amounts: they travel as Decimal, so what was checked to the cent is what gets
// stored. Keys, texts and nulls use the QVariant overload.
void liga(db::Query& q, const char* nome, const Decimal& valor)
{
    q.ParamByName(QString::fromLatin1(nome))->SetAsDecimal(valor);
}

void liga(db::Query& q, const char* nome, const QVariant& valor)
{
    q.ParamByName(QString::fromLatin1(nome))->SetValue(valor);
}

// A float parameter that is null for 0, as the statements store an absent key.
QVariant nuloSeZero(double valor)
{
    // The null carries the type Double, so the parameter is still typed when there is no value.
    // nuloSeZero(0) is used below simply as a null number.
    return valor == 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(valor);
}

QString numeroTexto(const Decimal& valor)
{
    return valor.toString();
}

} // namespace

// Runs the save in three stages: checks that need no transaction, the writing inside one
// transaction, and the delivery after the commit. The delivery stays outside the try, so its
// errors are not reported as a failed save of an invoice that is already stored.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(ui::Component* Sender)
{
    if (NotaJaGravada())
        return;
    if (IdEntidade <= 0 && !m_documento.isNull())
        throw core::ModuleError(
            QStringLiteral("O emitente do documento (CNPJ/CPF %1) não está cadastrado como entidade; "
                           "cadastre-o antes de gravar a nota.")
                .arg(CNPJEmitente));
    // A category typed on the form replaces the one held so far; an empty or zero text leaves
    // SeqCategoriaEntrada unchanged.
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    if (categoria != 0)
        SeqCategoriaEntrada = categoria;
    if (!ConfereAntesDaGravacao())
        return;

    const QString prefixo
        = QStringLiteral("Erro ao importar nota ") + Cabecalho.NumeroNota + QStringLiteral(" - ");
    // The save is one transaction of its own: one left open by someone else is neither joined nor
    // ended, so nothing of theirs is committed or lost with the invoice.
    if (base().InTransaction())
        throw core::ModuleError(prefixo
            + QStringLiteral(
                "Existe uma transação aberta na conexão; a nota não foi gravada. Tente novamente."));
    double nota = 0;
    try {
        db::Transaction transacao(base());
        // Built after the transaction and therefore destroyed before it, so it lasts for this one
        // attempt at saving.
        const ReferenciasUmaVez referencias(*this);
        nota = GravaNotaEntrada();
        importadaComInconsistencia = false;
        // The flags are set before the commit, so an exception thrown by the commit itself still
        // reaches the handlers below and puts this one back.
        vNotaImportadaXML = true;
        transacao.commit();
    } catch (const ui::Abort&) {
        // A check that told the clerk already; the guard has rolled back.
        vNotaImportadaXML = false;
        // Handlers are tried in order, so this one must stay above the general one, which would
        // wrap the abort in an error text and tell the clerk a second time.
        throw;
    } catch (const std::exception& erro) {
        vNotaImportadaXML = false;
        throw core::ModuleError(prefixo + QString::fromUtf8(erro.what()));
    }
    // The key is kept only after the commit, so a failed attempt can be repeated, and before the
    // delivery, so NotaJaGravada blocks a second save even if the delivery fails.
    m_notaGravada = nota;
    EntregaNotaImportada(nota, Sender);
}

// Writes the whole invoice inside the caller's transaction and returns its key. The lines, the
// distribution, the titles and the partner are checked before the header is inserted; the rows
// that refer to the invoice follow it.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaNotaEntrada()
{
    // A row still being typed is posted first, so the walks and sums below count what the clerk
    // last entered.
    for (db::Dataset* d :
        { static_cast<db::Dataset*>(&RxMemoryData), static_cast<db::Dataset*>(&RxMDistribuicaoCusto) })
        if (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert)
            d->Post();
    ConfereLinhas();
    // The order of the three generators sets their precedence. The first and the last work only on
    // an empty distribution, so rows made from the purchase orders keep the freight rule from
    // adding its own.
    geraRateioOrdemCompra();
    geraRateioMultiCte();
    geraRateioFrete();
    // The copy has to follow the generators, because ConfereAplicacaoDireta adds up the copy and
    // not the original table.
    copiaDistribuicao();
    ConfereAplicacaoDireta();
    ConfereTotalTitulos();
    // Sets the customer or supplier code that insereCabecalho binds, and so must come before it.
    defineParceiro();

    // One key is drawn for the invoice and handed to each step that writes rows tied to it.
    const double nota = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA"));
    insereCabecalho(nota);
    verificaOrdemCompraDireta();
    gravaOrdensAnimais(nota);
    gravaBoletins(nota);
    GravaMemoriaFornecedor();
    // A single grouping feeds both steps: its lines go to the mapping memory, its items to the
    // invoice.
    const mapeamento::Agrupamento agrupamento = AgrupaItens();
    GravaMemoriaDePara(agrupamento.linhas);
    GravaItens(nota, agrupamento.itens);
    gravaAposItens(nota);
    return nota;
}

// Writes what hangs on the invoice once its items exist. The cost rows go in before the titles,
// whose own cost is generated by a package call in GravaTitulos.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaAposItens(double nota)
{
    gravaDistribuicao(nota);
    gravaOrdensEntregues(nota);
    GravaTitulos(nota);
    gravaDocumentosRelacionados(nota);
    // This runs last, when the items are in place, and inside the same transaction: an error here
    // also undoes the invoice.
    auto caixas = NovaQuery(
        { "BEGIN", "  norva_pcp.pkg_ordem_transferencia.atualiza_qtde_cx_nota_entrada(:nota);", "END;" },
        { { "nota", nota } });
    caixas->ExecSQL();
}

namespace {

// The mapped values every line needs, in the order they are checked, with the refusal of each.
constexpr struct {
    // The field's position matters as well as its name: ProdutoPara has to be the first entry,
    // because ConfereLinhas and CampoParaNaoInformado treat index 0 as the material.
    const char* campo;
    // The refusal shown when the field is blank. It is kept as UTF-8 and converted only when it is
    // used.
    const char* texto;
} kObrigatorios[] = { { "ProdutoPara", "Existe campo Para do produto que deve ser informado." },
    { "CfopPara", "Existe campo Para do CFOP que deve ser informado." },
    { "IcmsPara", "Existe campo Para do ICMS que deve ser informado." },
    { "IpiPara", "Existe campo Para do IPI que deve ser informado." },
    { "CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado." } };

} // namespace

// Every line mapped: material, CFOP and the three situations of a line whose quantity is summed,
// the CFOP of the right direction, and the remittance invoice when the category asks for it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereLinhas()
{
    db::MemoryDataset& d = RxMemoryData;
    d.DisableControls();
    struct Reabilita {
        // The destructor turns the controls back on however the method ends; the refusals leave it
        // by exception.
        db::Dataset& d;
        ~Reabilita() { d.EnableControls(); }
    } reabilita { d };
    const mapeamento::RolagemSuspensa rolagem(d);
    // The fields found once for the walk.
    db::Field* const agrupar = campo(d, "AgruparMaterial");
    db::Field* const remessa = campo(d, "SequencialNotaSaida");
    std::array<db::Field*, std::size(kObrigatorios)> obrigatorios {};
    for (std::size_t k = 0; k < obrigatorios.size(); ++k)
        obrigatorios[k] = campo(d, kObrigatorios[k].campo);
    // The walk reads the material's text once and uses it again as entry 0. Reordering the table
    // would test the wrong field, so the build stops instead.
    static_assert(std::string_view(kObrigatorios[0].campo) == "ProdutoPara");
    // The walk tells the lines' material order from the texts it reads, and starts again sorted at
    // a line out of order; a refusal is made where the sorted walk makes it. A CT-e's CFOP check
    // looks a state exception up at every line, so its lines are put in order before the walk.
    mapeamento::OrdemDasLinhas ordem(d, "ProdutoPara", "AgruparMaterial");
    if (tipoDocumentoXML() == QLatin1String("NFe"))
        ordem.ordena();
    else
        ordem.ordenaSeFora();
    // One walk over the lines. It returns true when all of them pass and false when the walk has
    // to be repeated in order; a refusal leaves it by exception.
    const auto confere = [&] {
        for (d.First(); !d.Eof(); d.Next()) {
            const QString material = obrigatorios[0]->AsString();
            const QString marca = agrupar->AsString();
            if (!ordem.segue(material, marca))
                return false;
            // A line marked "S" needs no mapping of its own and skips the CFOP check, but the
            // remittance check further down still applies to it.
            if (mapeamento::aparado(marca) != QLatin1String("S")) {
                for (std::size_t k = 0; k < obrigatorios.size(); ++k)
                    if (mapeamento::aparado(k == 0 ? material : obrigatorios[k]->AsString()).isEmpty()) {
                        // Before refusing, the lines still ahead must be known to be in order.
                        // Otherwise the sorted walk might stop at a different line first, and the
                        // clerk would be told about another one.
                        if (!ordem.restoEmOrdem())
                            return false;
                        recusa(QString::fromUtf8(kObrigatorios[k].texto));
                    }
                try {
                    // Works on the current line and reports by exception. The exception is held
                    // until the order of the remaining lines is known, then rethrown as it came,
                    // so an abort stays an abort.
                    ValidaCFOPParaOperacao();
                } catch (...) {
                    if (!ordem.restoEmOrdem())
                        return false;
                    throw;
                }
            }
            // Asked only when the category calls for the remittance invoice, and of each line,
            // whatever its grouping mark.
            if (vRealizaApontamentoRetornoNotaRemessa == 1 && remessa->IsNull()) {
                if (!ordem.restoEmOrdem())
                    return false;
                recusa(QStringLiteral("Existe campo Nota Remessa que deve ser informado."));
            }
        }
        return true;
    };
    // Each false return leads to desordenada() and a new walk from the first line. The loop ends
    // with a walk that passes completely, or with the refusal thrown from inside it.
    while (!confere())
        ordem.desordenada();
}

// Returns the refusal text of the first blank field, in the order of kObrigatorios, or an empty
// text when nothing is missing. Unlike ConfereLinhas it does not throw, so the caller decides what
// to do with the answer.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CampoParaNaoInformado(
    const db::Dataset& linha, bool soMaterial)
{
    // The fields found once for each list of fields the table keeps.
    thread_local mapeamento::CamposFixos<std::size(kObrigatorios)> obrigatorios([] {
        // The list of names is built once per thread, on the first call, from the same table the
        // save checks, so the two cannot drift apart.
        std::array<const char*, std::size(kObrigatorios)> nomes {};
        for (std::size_t k = 0; k < nomes.size(); ++k)
            nomes[k] = kObrigatorios[k].campo;
        return nomes;
    }());
    const auto& campos = obrigatorios.de(linha);
    for (std::size_t k = 0; k < campos.size(); ++k) {
        if (mapeamento::aparado(campos[k]->AsString()).isEmpty())
            return QString::fromUtf8(kObrigatorios[k].texto);
        // Stopping after the first entry checks the material alone, which holds only while
        // ProdutoPara stays first in the table.
        if (soMaterial)
            break;
    }
    return {};
}

// Rebuilds the working copy from nothing at each save, so a second attempt after a refusal does
// not add the rows twice.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::copiaDistribuicao()
{
    db::MemoryDataset& origem = RxMDistribuicaoCusto;
    db::MemoryDataset& copia = RxMDistribuicaoCustoAux;
    copia.EmptyTable();
    // A filter left on one material would leave the other rows out of the copy and make their sums
    // fail.
    origem.SetFiltered(false);
    for (origem.First(); !origem.Eof(); origem.Next()) {
        copia.Append();
        for (const char* c :
            { "id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "Valor" })
            campo(copia, c)->SetValue(campo(origem, c)->Value());
        // Set only when present. The change rule on the copy's field checks the main table's
        // current row, which during this walk is the very row being copied.
        if (!campo(origem, "CodigoObjetoCusto")->IsNull())
            campo(copia, "CodigoObjetoCusto")->SetValue(campo(origem, "CodigoObjetoCusto")->Value());
        copia.Post();
    }
}

// Lists each direct-application material once, with the total of its lines and the total of its
// distribution. It reads the working copy, so copiaDistribuicao must have run since the last
// change.
std::vector<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomaAplicacaoDireta>
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::SomasAplicacaoDireta(bool comIcmsST)
{
    db::MemoryDataset& d = RxMemoryData;
    const mapeamento::RolagemSuspensa rolagem(d);
    std::vector<SomaAplicacaoDireta> somas;
    std::set<QString> vistos;
    // insert().second is true only the first time a material appears, so three lines of the same
    // material give one entry.
    for (d.First(); !d.Eof(); d.Next())
        if (campo(d, "AplicacaoDireta")->AsInteger() == 1 && vistos.insert(texto(d, "ProdutoPara")).second)
            somas.push_back({ texto(d, "ProdutoPara"), {}, {} });
    // Adds up every line of the material, including those not marked as direct application. With
    // lines of 100.00 and 40.00 and 5.00 of ICMS ST on one of them, the total is 145.00 with
    // comIcmsST and 140.00 without.
    for (SomaAplicacaoDireta& soma : somas) {
        const double codigo = ConverteTextoNumero(soma.material, 0);
        // Codes are compared as numbers, so "0050" and "50" count as the same material on both
        // sides of the sum.
        for (d.First(); !d.Eof(); d.Next())
            if (ConverteTextoNumero(texto(d, "ProdutoPara"), -1) == codigo)
                soma.linhas += decimal(d, "ProdutoValorLiquido")
                    + (comIcmsST ? decimal(d, "ValorIcmsST") : Decimal());
        db::MemoryDataset& a = RxMDistribuicaoCustoAux;
        for (a.First(); !a.Eof(); a.Next())
            if (ConverteTextoNumero(texto(a, "ProdutoPara"), -1) == codigo)
                soma.distribuido += decimal(a, "Valor");
    }
    return somas;
}

// A direct-application material's distribution adds up to its lines, to the last digit.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereAplicacaoDireta()
{
    // The comparison has no tolerance: lines of 100.00 against a distribution of 99.99 are
    // refused. A material with no distribution rows sums to zero and is refused too, unless its
    // lines are also worth zero.
    for (const SomaAplicacaoDireta& s : SomasAplicacaoDireta(true))
        if (s.linhas != s.distribuido)
            recusa(QStringLiteral(" - Valor da Distribuição Financeira ") + numeroTexto(s.distribuido)
                + QStringLiteral(" não confere com os itens da nota. Item: ") + s.material
                + QStringLiteral(" = ") + numeroTexto(s.linhas));
}

// The titles add up to the document's total, in cents of their exact values.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereTotalTitulos()
{
    if (!TitulosConferemComNota())
        recusa(QStringLiteral("Valor dos Títulos não confere com os itens da nota."));
}

// Compares the sum of the titles with the document's total without throwing, so the answer can
// also be used outside the save.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TitulosConferemComNota()
{
    db::MemoryDataset& t = RxMTitulos;
    // A document without titles passes: there is nothing to pay through them and GravaTitulos will
    // write none.
    if (t.IsEmpty())
        return true;
    Decimal soma;
    for (t.First(); !t.Eof(); t.Next())
        soma += decimal(t, "Valor");
    // The sum is rounded, not each title: 33.333 + 33.333 + 33.334 gives 100.00, while rounding
    // each one first would give 99.99.
    return soma.roundHalfEven(2) == mapeamento::valorDoXML(Cabecalho.ValorTotal).roundHalfEven(2);
}

// Answers true after telling the clerk and closing the form, so the caller has nothing left to do
// but stop.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::NotaJaGravada()
{
    if (m_notaGravada <= 0)
        return false;
    // The invoice is committed: a second save would write it twice.
    ui::MessageDlg(QStringLiteral("A nota ") + Cabecalho.NumeroNota
            + QStringLiteral(" já foi gravada; consulte-a na lista de notas de entrada."),
        ui::mtWarning, ui::mbOK);
    Close();
    return true;
}

// Checks the dates and the category in order and stops at the first problem, with the focus on the
// field at fault. The prefix lets the caller put its own words before the message.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereDatasECategoria(const QString& prefixo)
{
    const QDate hoje = ui::Date();
    // The focus moves before the message appears, so the clerk is already on the right field when
    // it closes. The checks have no return of their own and count on this call to end the method.
    const auto recusaEm = [&prefixo](ui::Control& foco, const char* texto) {
        if (foco.CanFocus())
            foco.SetFocus();
        informaEInterrompe(prefixo + QString::fromUtf8(texto), QStringLiteral(".:: Informação ::."));
    };
    if (!edt_Data.Checked() || !edt_Data.Date().isValid())
        recusaEm(edt_Data, "Operação não realizada! Data Entrada deve ser informada");
    // Today's date is accepted; only a later one is refused. The emission date below follows the
    // same limit.
    if (edt_Data.Date() > hoje)
        recusaEm(edt_Data, "Operação não realizada! Data Entrada não pode ser superior a data atual.");
    if (!edt_DataEmi.Checked() || !edt_DataEmi.Date().isValid() || edt_DataEmi.Date() > hoje)
        recusaEm(edt_DataEmi,
            "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão "
            "não informada.");
    if (ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0) == 0)
        recusaEm(edt_CategoriaEntrada, "Operação não realizada! Categoria de Entrada deve ser informada.");
}

// Reads the current row of the category query, which must be open. It decides whether the partner
// is a customer or a supplier, here and in the header.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::categoriaDevolucao() const
{
    return campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 1;
}

// Finds the partner's code from the document's entity: a customer for a return, a supplier
// otherwise. An entity not registered in the required role stops the save.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::defineParceiro()
{
    // Cleared at each attempt, so a customer found in an earlier one does not remain when the
    // category is no longer a return.
    m_codigoCliente = 0;
    if (categoriaDevolucao()) {
        auto c = NovaQuery(
            { "SELECT /*PRG 1766*/ CODIGO_CLIENTE FROM NORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", IdEntidade } });
        c->Open();
        if (c->IsEmpty())
            recusa(QStringLiteral(
                " - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."));
        m_codigoCliente = c->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    } else {
        auto f = NovaQuery({ "SELECT /*PRG 1766*/ CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR WHERE "
                             "ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", IdEntidade } });
        f->Open();
        if (f->IsEmpty()) {
            // Emptied before the refusal, so the code of a previous supplier does not stay behind.
            codFornec = 0;
            recusa(QStringLiteral(
                " - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."));
        }
        codFornec = f->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
        // The same code is kept in two members: the header binds codFornec, while the travel
        // expenses in gravaDistribuicao bind codigo_fornecedor.
        codigo_fornecedor = codFornec;
    }
    // Tested for both kinds of partner, so an inactive customer is also stopped here, under the
    // same text.
    if (EntidadeAtiva(IdEntidade) == 0)
        recusa(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                              "Cadastro de Entidades!"));
}

// Inserts the header from the document's texts, the form's dates and the partner set by
// defineParceiro. Values that are absent are bound as typed nulls instead of being left out, since
// the statement names every parameter.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::insereCabecalho(double nota)
{
    const mapeamento::CabecalhoDocumento& c = Cabecalho;
    const auto valor = [](const QString& t) { return mapeamento::valorDoXML(t); };
    auto modelo = NovaQuery(
        { "SELECT /*PRG 1766*/ ID_MODELO_DOCUMENTO_EFD, CODIGO FROM NORVA_FIS.MODELO_DOCUMENTO_EFD",
            " WHERE CODIGO = :codigo" },
        { { "codigo", c.Especie } });
    modelo->Open();
    // A model that is not registered does not stop the save: its code stays empty here and its key
    // is stored as null.
    const QString codigoModelo = modelo->IsEmpty() ? QString() : texto(*modelo, "CODIGO");

    // The species arrives as a model code or as a name: "55" and "NFe" both give NFe, "57" and
    // "CTe" both give CTe, and anything else is stored as NF.
    QString especie = QStringLiteral("NF");
    if (c.Especie == QLatin1String("55") || c.Especie == QLatin1String("NFe"))
        especie = QStringLiteral("NFe");
    else if (c.Especie == QLatin1String("57") || c.Especie == QLatin1String("CTe"))
        especie = QStringLiteral("CTe");
    const bool cte = !m_nfe;
    // A freight mode of 0 keeps "C" and any other text gives "F". A document that is not an NF-e
    // is not looked into and also keeps "C".
    QString tipoFrete = QStringLiteral("C");
    if (!cte) {
        const xml::Node info = mapeamento::InformacoesDocumento(m_documento, true);
        if (info.childText(QStringLiteral("transp/modFrete")) != QLatin1String("0"))
            tipoFrete = QStringLiteral("F");
    }
    // With the policy switched on, the kind of document decides whether this is a service;
    // otherwise the category does. The answer picks which of the two total columns below receives
    // the value.
    const bool servico = politicaItens.servicoPeloDocumento ? cte : vCategoriaServico != 0;
    const QDate entrada = edt_Data.Date();

    // The cities are found by MIN, which returns exactly one row: an unknown or null municipality
    // code stores null instead of failing, and a repeated code takes the lowest key instead of
    // raising an error.
    auto q = NovaQuery({ "BEGIN", "  INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA",
        "    (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, "
        "SERIE,",
        "     ESPECIE, DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS, "
        "TOTAL_PRODUTOS,",
        "     VALOR_SERVICO, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, "
        "OUTRAS_ICMS,",
        "     BASE_IPI, ALIQUOTA_IPI, ISENTOS_IPI, OUTRAS_IPI, VALOR_IPI, FRETE, SUBSTITUICAO_ICMS, "
        "SITUACAO,",
        "     VALOR_TRANSFERIDO, COMPLEMENTO, IMPRESSAO_BASE_ICMS, NECESSITA_AJUSTE_MANUAL,",
        "     ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO, SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO,",
        "     TIPO_FRETE, PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO, ORIGEM, UF, PLACA_VEICULO,",
        "     UF_PLACA, CODIGO_INDICE, CHAVE_ACESSO_NFE, ID_MODELO_DOCUMENTO_EFD, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO,",
        "     IMPORTADA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, ORIGEM_FRETE, DESTINO_FRETE,",
        "     ID_MODALIDADE_TRANSPORTE, ID_CONTRATO, VENCIMENTO_PARCELA, VALOR_FCP_ST, VALOR_FCP_ST_RET)",
        "  VALUES",
        "    (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :NOTA_ENTRADA,",
        "     :SERIE, :ESPECIE, :DATA_EMISSAO, :DATA_ENTRADA, :DESPESAS_ACESSORIAS, :VALOR_TOTAL, "
        ":DESCONTOS,",
        "     :TOTAL_PRODUTOS, :VALOR_SERVICO, NORVA_MAT.SQ_SENHA_NOTA.NEXTVAL, 'N', 0, 0, 0, 0, 0, 0, 0, 0, "
        "0,",
        "     :VALOR_IPI, :FRETE, :SUBSTITUICAO_ICMS, 'A', 0, 0, 0, 0, 0, 0, :SEQUENCIAL_CATEGORIA_ENTRADA,",
        "     :USUARIO, :TIPO_FRETE, :PESO_BRUTO, :PESO_LIQUIDO, :ESPECIE_VOLUMES, :DATA_LIVRO, 'M', :UF,",
        "     :PLACA_VEICULO, :UF_PLACA, 1, :CHAVE_ACESSO_NFE, :ID_MODELO_DOCUMENTO_EFD, NULL, 1,",
        "     :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO,",
        "     (SELECT MIN(ID_CIDADE) FROM NORVA_FIN.CIDADE WHERE codigo_municipio_ibge = :MUNICIPIO_ORIGEM),",
        "     (SELECT MIN(ID_CIDADE) FROM NORVA_FIN.CIDADE WHERE codigo_municipio_ibge = "
        ":MUNICIPIO_DESTINO),",
        "     :ID_MODALIDADE_TRANSPORTE, :ID_CONTRATO, :VENCIMENTO_PARCELA, :VALOR_FCP_ST, "
        ":VALOR_FCP_ST_RET);",
        "END;" });
    // Exactly one side is filled: a return stores the customer with a null supplier, any other
    // invoice the supplier with a null customer.
    const bool devolucao = categoriaDevolucao();
    liga(*q, "SEQUENCIAL_NOTA_ENTRADA", QVariant(nota));
    liga(*q, "CODIGO_FORNECEDOR", devolucao ? nuloSeZero(0) : QVariant(codFornec));
    liga(*q, "CODIGO_CLIENTE", devolucao ? QVariant(m_codigoCliente) : nuloSeZero(0));
    liga(*q, "CODIGO_EMPRESA", QVariant(CodigoEmpresa));
    liga(*q, "NOTA_ENTRADA", QVariant(c.NumeroNota));
    liga(*q, "SERIE", QVariant(c.Serie));
    liga(*q, "ESPECIE", QVariant(especie));
    q->ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDate(edt_DataEmi.Date());
    // The entry keeps its time of day, while the book date further down takes only the date of the
    // same field.
    q->ParamByName(QStringLiteral("DATA_ENTRADA"))->SetAsDateTime(edt_Data.DateTime());
    liga(*q, "DESPESAS_ACESSORIAS", valor(c.DespesasAcessorias));
    liga(*q, "VALOR_TOTAL", valor(c.ValorTotal));
    liga(*q, "DESCONTOS", valor(c.Descontos));
    // The total goes either to the products or to the service, and the other column gets zero, so
    // the amount is not stored twice. For a service that is not a CT-e, the value comes from the
    // products' total.
    liga(*q, "TOTAL_PRODUTOS", servico ? Decimal() : valor(c.TotalProdutos));
    liga(*q, "VALOR_SERVICO", servico ? valor(cte ? c.valorServico : c.TotalProdutos) : Decimal());
    liga(*q, "VALOR_IPI", valor(c.ValorIPINota));
    liga(*q, "FRETE", valor(c.ValorFrete));
    liga(*q, "SUBSTITUICAO_ICMS", valor(c.SubstituicaoICMS));
    liga(*q, "SEQUENCIAL_CATEGORIA_ENTRADA", QVariant(SeqCategoriaEntrada.toDouble()));
    liga(*q, "USUARIO", QVariant(RetornaUsuario()));
    liga(*q, "TIPO_FRETE", QVariant(tipoFrete));
    liga(*q, "PESO_BRUTO", valor(c.PesoBruto));
    liga(*q, "PESO_LIQUIDO", valor(c.PesoLiquido));
    liga(*q, "ESPECIE_VOLUMES", QVariant(c.EspVol));
    q->ParamByName(QStringLiteral("DATA_LIVRO"))->SetAsDate(entrada);
    liga(*q, "UF", QVariant(UF));
    liga(*q, "PLACA_VEICULO", QVariant(c.PlacaTransporte));
    liga(*q, "UF_PLACA", QVariant(c.UFTransportadora));
    // The key is stored without its "NFe" prefix. The removal is done on a copy, so Cabecalho
    // keeps the text as it was read.
    liga(*q, "CHAVE_ACESSO_NFE", QVariant(QString(c.ChaveAcessoNFe).remove(QStringLiteral("NFe"))));
    liga(*q, "ID_MODELO_DOCUMENTO_EFD",
        modelo->IsEmpty() ? nuloSeZero(0) : QVariant(campo(*modelo, "ID_MODELO_DOCUMENTO_EFD")->AsFloat()));
    QVariant ligacao = nuloSeZero(0);
    QVariant tensao = nuloSeZero(0);
    // Only these three models take the connection type and voltage group, from the company's
    // parameters. For the others, or for a company without parameters, both stay null.
    if (codigoModelo == QLatin1String("06") || codigoModelo == QLatin1String("28")
        || codigoModelo == QLatin1String("29")) {
        auto p
            = NovaQuery({ "SELECT /*PRG 1766*/ CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO",
                            "  FROM NORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
                { { "CODIGO_EMPRESA", CodigoEmpresa } });
        p->Open();
        if (!p->IsEmpty()) {
            ligacao = campo(*p, "CODIGO_TIPO_LIGACAO")->Value();
            tensao = campo(*p, "CODIGO_GRUPO_TENSAO")->Value();
        }
    }
    liga(*q, "CODIGO_TIPO_LIGACAO", ligacao);
    liga(*q, "CODIGO_GRUPO_TENSAO", tensao);
    // A blank code is bound as a null text, so the subquery finds no city and yields null.
    const auto municipio = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
    };
    liga(*q, "MUNICIPIO_ORIGEM", municipio(c.cMunicipioOrigem));
    liga(*q, "MUNICIPIO_DESTINO", municipio(c.cMunicipioDestino));
    liga(*q, "ID_MODALIDADE_TRANSPORTE",
        vIdModalidadeTransporte >= 1 ? QVariant(double(vIdModalidadeTransporte)) : nuloSeZero(0));
    // The contract and the instalment's due date go together: both are taken from the form for a
    // contract expense, and both are null otherwise.
    if (contrato_despesa == 1) {
        liga(*q, "ID_CONTRATO", QVariant(ConverteTextoNumero(edtContrato.Text().trimmed(), 0)));
        q->ParamByName(QStringLiteral("VENCIMENTO_PARCELA"))->SetAsDate(edtDataVencimento.Date());
    } else {
        liga(*q, "ID_CONTRATO", nuloSeZero(0));
        liga(*q, "VENCIMENTO_PARCELA", QVariant(QMetaType(QMetaType::QDateTime)));
    }
    // Keeps absent apart from zero: a blank text is stored as null, while "0.00" is stored as the
    // value zero.
    const auto opcional = [&](const char* nome, const QString& t) {
        if (t.trimmed().isEmpty())
            liga(*q, nome, nuloSeZero(0));
        else
            liga(*q, nome, valor(t));
    };
    opcional("VALOR_FCP_ST", c.Valor_FCP_ST);
    opcional("VALOR_FCP_ST_RET", c.Valor_FCP_ST_RET);
    q->ExecSQL();
}

// Ties each listed cattle order to the invoice with a row of its own. Nothing is done unless the
// option is on and the list has rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaOrdensAnimais(double nota)
{
    if (ordem_compra_animais != 1 || RxMemoryOcAnimais.IsEmpty())
        return;
    try {
        db::MemoryDataset& o = RxMemoryOcAnimais;
        for (o.First(); !o.Eof(); o.Next())
            NovaQuery(
                { "INSERT /*PRG 1766*/ INTO NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO",
                    "  (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO)",
                    "VALUES (NORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA,",
                    "        :ID_ORDEM_COMPRA_GADO)" },
                { { "SEQUENCIAL_NOTA_ENTRADA", nota },
                    { "ID_ORDEM_COMPRA_GADO", campo(o, "ID_ORDEM_COMPRA_GADO")->AsFloat() } })
                ->ExecSQL();
    } catch (const std::exception& erro) {
        // Says which step failed and keeps the original text; B_GravaClick later adds the invoice
        // number in front.
        throw core::ModuleError(
            QStringLiteral(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!")
            + QString::fromUtf8(erro.what()));
    }
}

// Points the listed bulletins at the new invoice and, when the financial rule is on screen,
// settles that rule for card orders.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaBoletins(double nota)
{
    if (solicita_boletim_ocorrencia != 1 || RxMemoryBO.IsEmpty())
        return;
    try {
        // A category that does not print a return invoice also has its bulletins marked as having
        // an entry invoice; otherwise only the link is written.
        const bool marcaNota = campo(q_CategoriaEntrada, "IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 0;
        db::MemoryDataset& b = RxMemoryBO;
        for (b.First(); !b.Eof(); b.Next()) {
            auto q = NovaQuery();
            q->SQL().Add(QStringLiteral("UPDATE /*PRG 1766*/ NORVA_VEN.BOLETIM_OCORRENCIA_DEV"));
            q->SQL().Add(QStringLiteral("   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                + (marcaNota ? QStringLiteral(", NOTA_ENTRADA = 1") : QString()));
            q->SQL().Add(QStringLiteral(" WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV"));
            // Bulletins with operation "R" are left untouched. An update that reaches no row is
            // not treated as an error.
            q->SQL().Add(QStringLiteral("   AND OPERACAO <> 'R'"));
            liga(*q, "SEQUENCIAL_NOTA_ENTRADA", QVariant(nota));
            liga(*q, "ID_BOLETIM_OCORRENCIA_DEV", QVariant(campo(b, "ID_BOLETIM_OCORRENCIA_DEV")->AsFloat()));
            q->ExecSQL();
        }
        if (GRB_RegraFinanceira.Visible()) {
            // Enabled again first, because an earlier attempt at saving may have locked it before
            // being rolled back.
            cxDB_RegraFinanceira.SetEnabled(true);
            // For a card order the rule is imposed: "R" is written on the invoice and the control
            // is set to its first entry and locked, so the form shows what was stored.
            if (boletimPedidoCartao(nota)) {
                NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R'",
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
                    { { "SEQUENCIAL_NOTA_ENTRADA", nota } })
                    ->ExecSQL();
                cxDB_RegraFinanceira.SetItemIndex(0);
                cxDB_RegraFinanceira.SetEnabled(false);
            }
        }
    } catch (const std::exception& erro) {
        throw core::ModuleError(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o B.O.!")
            + QString::fromUtf8(erro.what()));
    }
}

// Writes one cost row for each distribution row and, when the row belongs to a trip, the trip's
// expense tied to that cost row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaDistribuicao(double nota)
{
    db::MemoryDataset& d = RxMDistribuicaoCusto;
    d.SetFiltered(false);
    const bool viagens = campo(q_CategoriaEntrada, "UTILIZA_DESPESA_VIAGEM")->AsInteger() == 1;
    for (d.First(); !d.Eof(); d.Next()) {
        // The key is drawn here and not inside the INSERT because the travel expense below has to
        // refer to it.
        const double chave = ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
        // Both conditions are needed: a trip left on a row is ignored when the category does not
        // use travel expenses.
        const bool comViagem = viagens && campo(d, "ID_VIAGEM")->AsFloat() > 0;
        // A row without a warehouse falls back to m_ultimoAlmoxarifado in the statement below.
        const double almoxarifado = campo(d, "CodigoAlmoxarifado")->AsFloat();
        // Without a cost object this is 0, which DECODE turns into null in the INSERT and the
        // travel expense binds as a null of its own.
        const double objeto = ConverteTextoNumero(texto(d, "CodigoObjetoCusto"), 0);
        // The account comes from CODIGO_EMPENHO when the row has one, and otherwise from
        // CodigoContaContabil, the field that the generators and the clerk fill.
        auto q = NovaQuery(
            { "BEGIN", "  INSERT /*PRG 1766*/ INTO NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                "    (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_ALMOXARIFADO,",
                "     CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ID_BEM, VALOR, ID_VIAGEM)",
                "  VALUES (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :SEQUENCIAL_NOTA_ENTRADA,",
                "     :CODIGO_ALMOXARIFADO, DECODE(:CODIGO_OBJETO_CUSTO, 0, NULL, :CODIGO_OBJETO_CUSTO),",
                "     :CODIGO_EMPENHO, :ID_BEM, :VALOR, :ID_VIAGEM);", "END;" },
            { { "ID_OBJETO_CUSTO_ITEM_ENTRADA", chave },
                { "CODIGO_MATERIAL", ConverteTextoNumero(texto(d, "ProdutoPara"), 0) },
                { "SEQUENCIAL_NOTA_ENTRADA", nota },
                { "CODIGO_ALMOXARIFADO", almoxarifado != 0 ? almoxarifado : m_ultimoAlmoxarifado },
                { "CODIGO_OBJETO_CUSTO", objeto },
                { "CODIGO_EMPENHO",
                    campo(d, "CODIGO_EMPENHO")->IsNull() ? campo(d, "CodigoContaContabil")->AsFloat()
                                                         : campo(d, "CODIGO_EMPENHO")->AsFloat() },
                { "ID_BEM", nuloSeZero(campo(d, "ID_BEM")->AsFloat()) },
                { "ID_VIAGEM", comViagem ? QVariant(campo(d, "ID_VIAGEM")->AsFloat()) : nuloSeZero(0) } });
        liga(*q, "VALOR", decimal(d, "Valor"));
        q->ExecSQL();
        if (!comViagem)
            continue;
        // Updates the expense of this trip and cost row and inserts it only when the update
        // touched nothing, so the pair keeps a single expense of origin "CI". SQL%ROWCOUNT refers
        // to the statement just run, so nothing may come between the update and the test.
        auto despesa = NovaQuery(
            { "BEGIN", "  UPDATE /*PRG 1766*/ norva_fis.cte_viagem_despesa",
                "     SET id_cte_viagem = :id_viagem, desconta_adiantamento = "
                "NVL(:viagem_descontar_adiantamen, 0),",
                "         despesa_valor = :valor, codigo_conta_contabil = :codigo_conta_contabil,",
                "         codigo_objeto_custo = :codigo_objeto_custo, codigo_fornecedor = "
                ":codigo_fornecedor,",
                "         id_bem = :id_bem, quantidade = :quantidade,",
                "         deduzir_comissao_motorista = NVL(:viagem_descontar_comissao, 0), origem = 'CI'",
                "   WHERE id_cte_viagem = :id_viagem",
                "     AND id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada",
                "     AND origem = 'CI';", "  IF SQL%ROWCOUNT = 0 THEN",
                "    INSERT INTO norva_fis.cte_viagem_despesa",
                "      (id_cte_viagem_despesa, id_cte_viagem, desconta_adiantamento, despesa_valor,",
                "       codigo_conta_contabil, codigo_objeto_custo, codigo_fornecedor, id_bem, quantidade,",
                "       deduzir_comissao_motorista, origem, id_objeto_custo_item_entrada)",
                "    VALUES (norva_fis.sq_cte_viagem_despesa.NEXTVAL, :id_viagem, "
                "NVL(:viagem_descontar_adiantamen, 0),",
                "       :valor, :codigo_conta_contabil, :codigo_objeto_custo, :codigo_fornecedor, :id_bem,",
                "       :quantidade, NVL(:viagem_descontar_comissao, 0), 'CI', "
                ":id_objeto_custo_item_entrada);",
                "  END IF;", "END;" },
            { { "id_viagem", campo(d, "ID_VIAGEM")->AsFloat() }, { "id_objeto_custo_item_entrada", chave },
                { "id_bem", nuloSeZero(campo(d, "ID_BEM")->AsFloat()) },
                { "codigo_fornecedor", codigo_fornecedor },
                { "codigo_objeto_custo", objeto == 0 ? nuloSeZero(0) : QVariant(objeto) },
                { "codigo_conta_contabil", campo(d, "CodigoCC")->AsFloat() },
                { "viagem_descontar_adiantamen", campo(d, "VIAGEM_DESCONTAR_ADIANTAMENTO")->AsInteger() },
                { "viagem_descontar_comissao", campo(d, "VIAGEM_DESCONTAR_COMISSAO")->AsInteger() } });
        // The value and the quantity are bound apart from the list above so that they go in as
        // exact decimals.
        liga(*despesa, "valor", decimal(d, "Valor"));
        liga(*despesa, "quantidade", decimal(d, "QUANTIDADE_OS_MANUTENCAO"));
        despesa->ExecSQL();
    }
}

// Records which linked orders this invoice delivers and, depending on the entry date, has them
// settled at once.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaOrdensEntregues(double nota)
{
    // The lines are joined before the test, so a list holding only blank lines counts as having no
    // orders.
    if (Memo_OrdemCompra.join(QString()).trimmed().isEmpty())
        return;
    // The keys are looked up in the order table first, so a linked key that matches no order is
    // passed over and leaves no row behind.
    auto ordens = NovaQuery();
    ordens->SQL().Add(QStringLiteral(
        "SELECT /*PRG 1766*/ ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM NORVA_MAT.ORDEM_COMPRA"));
    ordens->SQL().Add(QStringLiteral(" WHERE ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA IN (")
        + chavesOrdens() + QLatin1Char(')'));
    ligaOrdens(*ordens);
    ordens->Open();
    if (ordens->IsEmpty())
        return;
    // Orders entered before the close took over their settlement are settled by the entry.
    auto config = NovaQuery({ "SELECT /*PRG 1766*/ inicio_baixa_oc_fechamento FROM norva.config_norva" });
    config->Open();
    const QDate inicio
        = config->IsEmpty() ? QDate() : campo(*config, "INICIO_BAIXA_OC_FECHAMENTO")->AsDateTime().date();
    // Without a configured date the entry always settles. With one, only earlier entries do: for a
    // start on 1 March, an entry of 28 February settles here and one of 1 March does not.
    const bool atualiza = !inicio.isValid() || edt_Data.Date() < inicio;
    for (ordens->First(); !ordens->Eof(); ordens->Next()) {
        NovaQuery({ "INSERT /*PRG 1766*/ INTO NORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      "  (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA)",
                      "VALUES (:sequencial_nota_entrada, :ano_ordem_compra, :numero_ordem_compra)" },
            { { "sequencial_nota_entrada", nota },
                { "ano_ordem_compra", campo(*ordens, "ANO_ORDEM_COMPRA")->AsFloat() },
                { "numero_ordem_compra", campo(*ordens, "NUMERO_ORDEM_COMPRA")->AsFloat() } })
            ->ExecSQL();
        // Called after the link row is inserted, because the procedure receives only the invoice's
        // key and no order.
        if (atualiza)
            NovaQuery(
                { "BEGIN", "  norva_mat.pkg_nota_entrada.AtualizaOrdemCompra(:sequencial_nota_entrada);",
                    "END;" },
                { { "sequencial_nota_entrada", nota } })
                ->ExecSQL();
    }
}

// The species a new title takes: the category's when the user may use it, else the company's
// default under the same rule; none stops the save.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::especieTitulo()
{
    // The user's name is brought to upper case without blanks, and the permission query compares
    // it exactly.
    const QString usuario = RetornaUsuario().trimmed().toUpper();
    const auto permitida = [&](double especie) {
        // A species of 0 stands for none configured and is refused without a query, which moves
        // the search on to the next candidate.
        if (especie == 0)
            return false;
        auto q = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_FIN.ESPECIE_TITULO_USUARIO",
                               " WHERE ID_ESPECIE_TITULO = :ID_ESPECIE_TITULO AND USUARIO = :USUARIO" },
            { { "ID_ESPECIE_TITULO", especie }, { "USUARIO", usuario } });
        q->Open();
        return !q->IsEmpty();
    };
    auto categoria
        = NovaQuery({ "SELECT /*PRG 1766*/ SEQUENCIAL_ESPECIE_TITULO FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA",
                ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0) } });
    categoria->Open();
    const double daCategoria
        = categoria->IsEmpty() ? 0 : campo(*categoria, "SEQUENCIAL_ESPECIE_TITULO")->AsFloat();
    // The category's species wins over the company's default when both are allowed, so the second
    // query runs only if the first candidate fails.
    if (permitida(daCategoria))
        return daCategoria;
    auto padrao
        = NovaQuery({ "SELECT /*PRG 1766*/ SEQUENCIAL_ESPECIE_DEFAULT FROM NORVA_MAT.PARAMETRO_MATERIAIS",
                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", CodigoEmpresa } });
    padrao->Open();
    const double daEmpresa = padrao->IsEmpty() ? 0 : campo(*padrao, "SEQUENCIAL_ESPECIE_DEFAULT")->AsFloat();
    if (permitida(daEmpresa))
        return daEmpresa;
    // recusa never returns, so no value is needed after it.
    recusa(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"));
}

// The titles in due-date order, numbered "note-n"; an advance is tied to the invoice within what the
// invoice is worth. Each title's cost, and its approval between the replication switches, run with
// that title's own key.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaTitulos(double nota)
{
    db::MemoryDataset& t = RxMTitulos;
    if (t.IsEmpty())
        return;
    // The user may have a collection company of his own for this company; without that setting,
    // the titles stay with the invoice's company.
    auto cobranca
        = NovaQuery({ "SELECT /*PRG 1766*/ CODIGO_EMPRESA_LOCAL FROM NORVA_FIN.PARAMETRO_LOCAL_COBRANCA",
                        " WHERE USUARIO = :USUARIO AND CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "USUARIO", RetornaUsuario().trimmed() }, { "CODIGO_EMPRESA", CodigoEmpresa } });
    cobranca->Open();
    const double empresaLocal
        = cobranca->IsEmpty() ? CodigoEmpresa : campo(*cobranca, "CODIGO_EMPRESA_LOCAL")->AsFloat();
    // Sorting comes before numbering, so the earliest due date gets number 1: invoice 4512 with
    // two titles gives 4512-1 and 4512-2 in order of payment.
    t.SortOnFields(QStringLiteral("DataVencimento"));
    // Looked up at the first title that has to be created and then reused. An invoice paid only by
    // advances never asks for a species, and so is not refused for lacking one.
    std::optional<double> especie;
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // Advances are counted too: if the earliest title is an advance, the first new one is
        // numbered 2.
        ++n;
        const double fornecedor = campo(t, "Fornecedor")->AsFloat();
        // Each title names its own supplier, which may differ from the invoice's, so the check for
        // an inactive entity is repeated for each.
        const QVariant entidade = BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"),
            QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor);
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            recusa(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                  "Cadastro de Entidades! "));
        double titulo = 0;
        // An advance already exists as a title: it keeps its key and is only linked to the
        // invoice, while the other titles are created with a new key.
        if (campo(t, "Adiantamento")->AsInteger() == 1) {
            titulo = campo(t, "SequencialTitulo")->AsFloat();
            NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = "
                        ":SEQUENCIAL_NOTA_ENTRADA",
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
                { { "SEQUENCIAL_NOTA_ENTRADA", nota }, { "SEQUENCIAL_TITULO_PAGAR", titulo } })
                ->ExecSQL();
            auto pago = NovaQuery({ "SELECT /*PRG #1754*/ NVL(SUM(T.VALOR_PAGO), 0) VALOR_PAGO",
                                      "  FROM NORVA_MAT.VENCIMENTOS_NOTA V, NORVA_FIN.TITULO_PAGAR T",
                                      " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
                                      "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                                      "   AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
                { { "SEQUENCIAL_NOTA_ENTRADA", nota } });
            pago->Open();
            const Decimal valorPago = pago->IsEmpty() ? Decimal() : decimal(*pago, "VALOR_PAGO");
            if (valorPago == Decimal() && nValotTotalNF == Decimal())
                recusa(QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
            // Compared after each advance is linked. Paying exactly the invoice's value is
            // accepted: for an invoice of 500.00, 500.00 passes and 500.01 is refused.
            if (valorPago > nValotTotalNF)
                recusa(
                    QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é "
                                   "superior ao valor total da nota!"));
        } else {
            if (!especie)
                especie = especieTitulo();
            titulo = ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR"));
            const QDate vencimento = campo(t, "DataVencimento")->AsDateTime().date();
            // The row is built by selecting from the invoice, from which it takes the index code.
            // The header must already be inserted in this transaction; without it the SELECT would
            // return nothing and no title would be created.
            auto q = NovaQuery(
                { "BEGIN", "  INSERT /*PRG 1766*/ INTO NORVA_FIN.TITULO_PAGAR",
                    "    (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO, "
                    "DATA_VENCIMENTO_ORIGINAL,",
                    "     DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, "
                    "ABATIMENTO,",
                    "     DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, SEQUENCIAL_ESPECIE_TITULO, "
                    "ORIGEM,",
                    "     CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, SEQUENCIAL_NOTA_ENTRADA,",
                    "     CODIGO_EMPRESA_LOCAL)",
                    "  SELECT :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO,",
                    "         :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, 0, 0, 0, 0, 0, 0, 0, 0, 0,",
                    "         :SEQUENCIAL_ESPECIE_TITULO, 'M', :CODIGO_EMPRESA, N.CODIGO_INDICE, '.',",
                    "         :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL",
                    "    FROM NORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                    ":SEQUENCIAL_NOTA_ENTRADA;",
                    "END;" },
                { { "SEQUENCIAL_TITULO_PAGAR", titulo }, { "CODIGO_FORNECEDOR", fornecedor },
                    { "NUMERO_TITULO", Cabecalho.NumeroNota + QLatin1Char('-') + QString::number(n) },
                    { "SEQUENCIAL_ESPECIE_TITULO", *especie }, { "CODIGO_EMPRESA", CodigoEmpresa },
                    { "SEQUENCIAL_NOTA_ENTRADA", nota }, { "CODIGO_EMPRESA_LOCAL", empresaLocal } });
            q->ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDate(edt_Data.Date());
            q->ParamByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDate(vencimento);
            // Bound as an exact decimal, the same value that ConfereTotalTitulos added up.
            liga(*q, "VALOR", decimal(t, "Valor"));
            q->ExecSQL();
        }
        // The block is put together per title: generating the cost is always part of it, the
        // approval only for an approved title. As a single block, both run in one call.
        QStringList bloco { QStringLiteral("BEGIN"),
            QStringLiteral("  NORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, :titulo);") };
        if (campo(t, "Aprovado")->AsInteger() == 1)
            // The replication mode is switched off again also when the approval fails.
            bloco << QStringLiteral("  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;") << QStringLiteral("  BEGIN")
                  << QStringLiteral("    UPDATE NORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'")
                  << QStringLiteral("     WHERE SEQUENCIAL_TITULO_PAGAR = :titulo AND "
                                    "NVL(SITUACAO_APROVACAO, ' ') <> 'A';")
                  << QStringLiteral("  EXCEPTION WHEN OTHERS THEN")
                  << QStringLiteral("    NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;")
                  << QStringLiteral("    RAISE;") << QStringLiteral("  END;")
                  << QStringLiteral("  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;");
        bloco << QStringLiteral("END;");
        auto custo = NovaQuery();
        for (const QString& linha : bloco)
            custo->SQL().Add(linha);
        // Parameters are bound by name, so one value for "titulo" serves the cost call and, when
        // present, the approval update as well.
        liga(*custo, "nota", QVariant(nota));
        liga(*custo, "titulo", QVariant(titulo));
        custo->ExecSQL();
    }
}
