#include "edoc/server/Tx2CTe.h"

#include <algorithm>

#include "edoc/server/Tx2NFe.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/fiscal/Secret.h"
#include "platform/sys/Installation.h"

namespace tx2 {

using namespace sql::cte;

namespace {

void bloco(QStringList& linhas, const QString& nome, const Registro& r)
{
    linhas << QStringLiteral("incluir") + nome;
    r.escreve(linhas);
    linhas << QStringLiteral("salvar") + nome;
}

bool normalOuSubstituto(const ContextoCTe& c)
{
    return c.tipoCte == 0 || c.tipoCte == 3;
}

bool servicoComDocumentos(const ContextoCTe& c)
{
    return c.tipoServico != 3 && c.tipoServico != 4;
}

} // namespace

GeradorTX2CTe::GeradorTX2CTe(AmbienteTX2CTe ambiente)
    : m_ambiente(std::move(ambiente))
    , m_consultas(kGrupos)
{
}

GeradorTX2CTe::~GeradorTX2CTe() = default;

db::Query& GeradorTX2CTe::abre(Grupo grupo, const char* parametro, double valor)
{
    auto& q = m_consultas[std::size_t(grupo)];
    if (!q) {
        q = NovaQuery();
        q->SQL().Assign(texto(grupo));
    }
    q->Close();
    q->ParamByName(QString::fromLatin1(parametro))->SetAsFloat(valor);
    q->Open();
    return *q;
}

void GeradorTX2CTe::escreveGrupo(QStringList& linhas, Grupo grupo, double id_cte, const QString& nome,
    const std::function<void(Registro&)>& regra)
{
    db::Query& q = abre(grupo, "ID_CTE", id_cte);
    for (q.First(); !q.Eof(); q.Next()) {
        Registro r = Registro::daLinha(q);
        if (regra)
            regra(r);
        bloco(linhas, nome, r);
    }
    q.Close();
}

void GeradorTX2CTe::gerarTX2CTe(TCTe& cte)
{
    cte.CTe.clear();
    QStringList& linhas = cte.CTe;
    const double id = cte.id_cte;

    db::Query& cabecalho = abre(Cabecalho, "ID_CTE", id);
    const db::Field* campoId = cabecalho.FindField(QStringLiteral("id_3"));
    cte.chave_acesso = campoId && !cabecalho.IsEmpty() ? campoId->AsString().mid(3, 44) : QString();
    if (cte.chave_acesso.trimmed().isEmpty()) {
        cabecalho.Close();
        throw core::ModuleError(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    // The CSRT code is a secret setting: hashed with this CT-e's own key, never shown nor logged.
    QString hash;
    const fiscal::Secret codigo(
        sys::installationSetting("NORVA_CSRT", QStringLiteral("CodigoCSRT")).trimmed());
    if (!codigo.isEmpty())
        hash = hashCSRT(codigo.reveal(), cte.chave_acesso);
    Registro r = Registro::daLinha(cabecalho);
    cabecalho.Close();
    const ContextoCTe c = regrasCabecalhoCTe(r, hash, m_ambiente.nativo);
    linhas << QStringLiteral("incluirCTe");
    r.escreve(linhas);
    linhas << QStringLiteral("salvarCTe");

    if (c.tipoCte != 1 && c.tipoCte != 2 && servicoComDocumentos(c)) {
        db::Query& q = abre(InfNFe, "ID_CTE", id);
        for (q.First(); !q.Eof(); q.Next()) {
            Registro d = Registro::daLinha(q);
            regrasInfNFCTe(d, c);
            bloco(linhas,
                d.texto(QStringLiteral("mod_605")).isEmpty() ? QStringLiteral("InfNFe")
                                                             : QStringLiteral("InfNF"),
                d);
        }
        q.Close();
    }
    if (c.tipoCte != 1 && servicoComDocumentos(c))
        escreveGrupo(linhas, InfOutros, id, QStringLiteral("InfOutros"));
    if (c.tipoCte != 1)
        escreveGrupo(linhas, CompPrest, id, QStringLiteral("Comp"));
    if (normalOuSubstituto(c))
        escreveGrupo(linhas, Carga, id, QStringLiteral("infQ"));
    if (normalOuSubstituto(c) && c.leiaute == LeiauteCTe::Antigo)
        escreveGrupo(linhas, Seguro, id, QStringLiteral("seg"), [&c](Registro& s) { regrasSeguroCTe(s, c); });
    if (servicoComDocumentos(c))
        escreveDocumentosAnteriores(linhas, id);
    if (c.tipoServico == 4)
        escreveGrupo(linhas, DocMultimodal, id, QStringLiteral("infCTeMultimodal"));
    if (c.tipoCte == 1)
        escreveComplementos(linhas, c, id);
    if (normalOuSubstituto(c) && c.leiaute == LeiauteCTe::Antigo)
        escreveGrupo(linhas, ValePedagio, id, QStringLiteral("valePed"), regrasValePedagioCTe);
    if (normalOuSubstituto(c)) {
        escreveVeiculos(linhas, id);
        escreveMotoristas(linhas, id);
    }
    if (!m_ambiente.nativo)
        adicionarEmailTX2CTe(cte);
    gravarTX2CTe(cte);
}

void GeradorTX2CTe::escreveDocumentosAnteriores(QStringList& linhas, double id_cte)
{
    // Only the first issuer row, holding every previous document; nothing without an issuer.
    db::Query& emissor = abre(DocAnteriorEmissor, "ID_CTE", id_cte);
    if (emissor.IsEmpty()) {
        emissor.Close();
        return;
    }
    emissor.First();
    const Registro r = Registro::daLinha(emissor);
    emissor.Close();
    linhas << QStringLiteral("incluiremiDocAnt");
    r.escreve(linhas);
    escreveGrupo(linhas, DocAnterior, id_cte, QStringLiteral("idDocAntEle"));
    linhas << QStringLiteral("salvaremiDocAnt");
}

void GeradorTX2CTe::escreveComplementos(QStringList& linhas, const ContextoCTe& c, double id_cte)
{
    db::Query& q = abre(Complemento, "ID_CTE", id_cte);
    std::vector<std::pair<Registro, double>> complementos;
    for (q.First(); !q.Eof(); q.Next())
        complementos.emplace_back(Registro::daLinha(q), q.Fields(q.FieldCount() - 1)->AsFloat());
    q.Close();
    for (const auto& [r, chave] : complementos) {
        bloco(linhas, QStringLiteral("infCTeComp"), r);
        if (chave <= 0)
            continue;
        db::Query& componentes = abre(ComplementoCompPrest, "ID_CTE_COMPLEMENTO", chave);
        for (componentes.First(); !componentes.Eof(); componentes.Next())
            bloco(linhas, QStringLiteral("compComp"), Registro::daLinha(componentes));
        componentes.Close();
    }
    // Modal versions from 4 on also carry the complemented key of the CT-e itself.
    const QString versao = c.versaoModal.trimmed();
    if (!versao.isEmpty() && versao.at(0).isDigit() && versao.at(0).digitValue() >= 4
        && !c.chaveComplemento.isEmpty()) {
        linhas << QStringLiteral("incluirinfCTeComp") << QStringLiteral("chCTE_1414=") + c.chaveComplemento
               << QStringLiteral("salvarinfCTeComp");
    }
}

std::vector<Registro> GeradorTX2CTe::veiculos(double id_cte)
{
    db::Query& q = abre(Veiculos, "ID_CTE", id_cte);
    // Each row with its vehicle type (1 without a wheel type or with "00"), the order in every layout.
    std::vector<std::pair<int, Registro>> lidos;
    for (q.First(); !q.Eof() && lidos.size() < 4; q.Next()) {
        Registro r = Registro::daLinha(q);
        const QString rodado = r.texto(QStringLiteral("tpRod_340"));
        const int tipo = rodado.isEmpty() || rodado == u"00" ? 1 : 0;
        regrasVeiculoCTe(r);
        lidos.emplace_back(tipo, std::move(r));
    }
    q.Close();
    std::stable_sort(
        lidos.begin(), lidos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Registro> r;
    r.reserve(lidos.size());
    for (auto& [tipo, registro] : lidos)
        r.push_back(std::move(registro));
    return r;
}

void GeradorTX2CTe::escreveVeiculos(QStringList& linhas, double id_cte)
{
    for (const Registro& r : veiculos(id_cte))
        bloco(linhas,
            r.texto(QStringLiteral("xCampo_89")).isEmpty() ? QStringLiteral("veic")
                                                           : QStringLiteral("ObsCont"),
            r);
}

void GeradorTX2CTe::escreveMotoristas(QStringList& linhas, double id_cte)
{
    db::Query& q = abre(Motoristas, "ID_CTE", id_cte);
    for (q.First(); !q.Eof(); q.Next()) {
        Registro r = Registro::daLinha(q);
        regrasMotoristaCTe(r);
        bloco(linhas,
            r.texto(QStringLiteral("xCampo_89")).isEmpty() ? QStringLiteral("moto")
                                                           : QStringLiteral("ObsCont"),
            r);
    }
    q.Close();
}

void GeradorTX2CTe::adicionarEmailTX2CTe(TCTe& cte)
{
    db::Query& q = abre(EnvEmail, "ID_CTE", cte.id_cte);
    QStringList enderecos;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString email = q.FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        if (!email.isEmpty()) {
            enderecos << email;
            continue;
        }
        const QString papel = q.FieldByName(QStringLiteral("PAPEL"))->AsString();
        if (m_ambiente.log) {
            m_ambiente.log(QStringLiteral("Email não enviado ao ") + papel, ui::clRed);
            m_ambiente.log(
                QStringLiteral("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""),
                ui::clRed);
            m_ambiente.log(papel + QStringLiteral(": ")
                    + q.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsString() + QStringLiteral(" - ")
                    + q.FieldByName(QStringLiteral("NOME"))->AsString(),
                ui::clRed);
        }
    }
    q.Close();
    cte.CTe << QStringLiteral("emaildestinatario=") + enderecos.join(u',');
}

double GeradorTX2CTe::gerarLoteCTe(QStringList& lote, const QString& versaoCteModal)
{
    const double numero = ProximoSequencial(QStringLiteral("norva_fis.sq_cte_numero_lote"));
    if (versaoCteModal.trimmed() == u"4.00")
        return numero;
    lote << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(qint64(numero))
         << QStringLiteral("versao=") + versaoCteModal << QStringLiteral("salvarenviCTe");
    return numero;
}

bool GeradorTX2CTe::validarTagsCTe(const QString& numero, double id_cte)
{
    bool ok = true;
    const auto falha = [&](const QString& linha) {
        if (!m_ambiente.log)
            return;
        if (ok)
            m_ambiente.log(QString(), ui::clRed);
        ok = false;
        m_ambiente.log(linha, ui::clRed);
    };
    const auto erro = [&](const QString& texto) { falha(QStringLiteral("ERRO TAG CTe ") + numero + texto); };
    try {
        const std::vector<Registro> lidos = veiculos(id_cte);
        const QString semVeiculo
            = QStringLiteral("ERRO CTE: ") + numero + QStringLiteral(". É necessário informar um veículo.");
        if (lidos.empty() && m_ambiente.veiculoObrigatorio)
            falha(semVeiculo);
        else if (lidos.empty() && m_ambiente.log)
            m_ambiente.log(semVeiculo, ui::clBlack);
        const auto uf = [this](const QString& u) { return !m_ambiente.validarUF || m_ambiente.validarUF(u); };
        for (const Registro& v : lidos) {
            const QString placa = v.texto(QStringLiteral("placa_334"));
            if (v.texto(QStringLiteral("capKG_336")).size() > 6)
                erro(QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa
                    + QStringLiteral(" ultrapassou 6 caracteres."));
            if (!uf(v.texto(QStringLiteral("uf_342"))))
                erro(QStringLiteral(".O campo UF Placa do Veículo ") + placa
                    + QStringLiteral(" está incorreto."));
            if (!uf(v.texto(QStringLiteral("UF_349"))))
                erro(QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa
                    + QStringLiteral(" está incorreto."));
        }

        db::Query& q = abre(Cabecalho, "ID_CTE", id_cte);
        if (q.IsEmpty()) {
            q.Close();
            return ok;
        }
        Registro r = Registro::daLinha(q);
        q.Close();
        regrasCabecalhoCTe(r, QString());
        const auto vazio = [&r](const char* campo) { return r.texto(QString::fromLatin1(campo)).isEmpty(); };
        const QString base = QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
        const QString aliquota = QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
        const QString valor = QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
        if (!vazio("cst_609")) {
            if (vazio("vBC_610"))
                erro(base);
            if (vazio("pICMS_611"))
                erro(aliquota);
            if (vazio("vICMS_612"))
                erro(valor);
        }
        if (!vazio("cst_613")) {
            if (vazio("pRedBC_614") || r.texto(QStringLiteral("pRedBC_614")) == u"0.00")
                erro(QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido."));
            if (vazio("vBC_615"))
                erro(base);
            if (vazio("pICMS_616"))
                erro(aliquota);
            if (vazio("vICMS_617"))
                erro(valor);
        }
        if (!vazio("cst_619")) {
            if (vazio("vBCSTRet_620"))
                erro(base);
            if (vazio("vICMSSTRet_621"))
                erro(valor);
            if (vazio("pICMSSTRet_622"))
                erro(aliquota);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The check never raises: a failed look-up is an error of this CT-e.
        erro(QStringLiteral(". ") + QString::fromUtf8(e.what()));
    }
    return ok;
}

void GeradorTX2CTe::gravarTX2CTe(const TCTe& cte)
{
    try {
        auto q = NovaQuery();
        q->SQL().Assign(GravaTX2CTe());
        q->ParamByName(QStringLiteral("ARQUIVO_TX2"))->SetAsMemo(cte.CTe.join(QStringLiteral("\r\n")));
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(cte.id_cte);
        q->ExecSQL();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        if (m_ambiente.log) {
            m_ambiente.log(QString(), ui::clRed);
            m_ambiente.log(QStringLiteral("Atenção! O TX2 do CT-e %1 não foi gravado: %2")
                               .arg(cte.id_cte)
                               .arg(QString::fromUtf8(e.what())),
                ui::clRed);
        }
    }
}

} // namespace tx2
