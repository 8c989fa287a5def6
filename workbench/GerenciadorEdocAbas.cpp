#include "workbench/GerenciadorEdocAbas.h"

#include <optional>

#include <QDir>
#include <QStringList>

#include "edoc/documents/DialogosGerenciador.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "workbench/ExportacoesBancada.h"
#include "workbench/JanelaPdv.h"

namespace {

enum class Aba { NFe, CTe, MDFe, NFSe, Romaneio, Viagem, OrdemCompra, Pdv };

struct DescricaoAba {
    const char* nome;
    Aba aba;
    int chaveClausulaIn; // 0: the tab reads no selection list
    bool usaId;
};

constexpr DescricaoAba kAbas[] = {
    { "NFE", Aba::NFe, 0, true },
    { "CTE", Aba::CTe, 15, false },
    { "MDFE", Aba::MDFe, 16, false },
    { "NFSE", Aba::NFSe, 17, false },
    { "ROMANEIO", Aba::Romaneio, 14, false },
    { "VIAGEM", Aba::Viagem, 14, false },
    { "ORDEM_COMPRA", Aba::OrdemCompra, 0, true },
    { "PDV", Aba::Pdv, 0, false },
};

QString parametro(const char* nome)
{
    return DataModule_Library->Database1.Params().Values(QString::fromLatin1(nome)).trimmed();
}

double numero(const QString& texto, const char* parametro)
{
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    if (!ok)
        throw core::ModuleError(QStringLiteral("O parâmetro %1 deve ser um número: \"%2\".")
                                    .arg(QString::fromLatin1(parametro), texto));
    return valor;
}

const DescricaoAba& abaPedida()
{
    const QString nome = parametro("EDOC_ABA").toUpper();
    QStringList nomes;
    for (const DescricaoAba& d : kAbas) {
        if (nome == QLatin1String(d.nome))
            return d;
        nomes << QString::fromLatin1(d.nome);
    }
    throw core::ModuleError(
        QStringLiteral("O parâmetro EDOC_ABA deve ser uma destas abas: %1 (recebido: \"%2\").")
            .arg(nomes.join(QStringLiteral(", ")), nome));
}

// The ids of EDOC_CHAVES become the tab's selection list, replacing what an earlier call left.
void escreveSelecao(int chave)
{
    QList<double> ids;
    for (const QString& parte : parametro("EDOC_CHAVES").split(u',', Qt::SkipEmptyParts)) {
        if (!parte.trimmed().isEmpty())
            ids << numero(parte.trimmed(), "EDOC_CHAVES");
    }
    LimpaClausulaIn(chave);
    for (const double id : ids)
        InsereClausulaIn(chave, id);
}

// The point-of-sale window over the server-variant form; the stand-in of a variant not built
// says so as its tabs do.
void abrePdv(IImplementsEdoc* gerenciador, int empresa)
{
    auto* servidor = dynamic_cast<TF_eDoc*>(gerenciador);
    if (!servidor) {
        gerenciador->gerenciarNFe(0);
        return;
    }
    struct Libera {
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { *servidor };
    AbreJanelaPdv(*servidor, empresa);
}

} // namespace

void AbreGerenciadorEdoc()
{
    const QString empresaTexto = parametro("EDOC_EMPRESA");
    if (empresaTexto.isEmpty())
        throw core::ModuleError(QStringLiteral("Informe a empresa no parâmetro EDOC_EMPRESA."));
    const double empresa = numero(empresaTexto, "EDOC_EMPRESA");
    const DescricaoAba& aba = abaPedida();
    const QString idTexto = parametro("EDOC_ID");
    const int id = aba.usaId && !idTexto.isEmpty() ? static_cast<int>(numero(idTexto, "EDOC_ID")) : 0;
    if (aba.chaveClausulaIn != 0)
        escreveSelecao(aba.chaveClausulaIn);

    // The folder of the fiscal components' settings files, when the scenario names one: it stands for
    // the host program's folder, so that the sandbox configures the components without a file there.
    std::optional<core::ScopedValue<QString>> pastaComponentes;
    if (const QString pasta = parametro("EDOC_PASTA_COMPONENTES"); !pasta.isEmpty())
        pastaComponentes.emplace(
            edoc::detail::pastaConfiguracaoComponentes(), QDir(pasta).absolutePath() + u'/');
    // The documents buttons open the template library's dialogs.
    RegistraDialogosGerenciador(workbench::ExportacoesBancada());
    IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, empresa);
    // The caller's identifier, as the incoming-invoice list hands it ("Ex_F_Nota_Entrada_Novo").
    if (const QString identificador = parametro("EDOC_IDENTIFICADOR"); !identificador.isEmpty())
        gerenciador->fncSetIdentificador(identificador);
    switch (aba.aba) {
    case Aba::NFe:
        gerenciador->gerenciarNFe(id);
        break;
    case Aba::CTe:
        gerenciador->gerenciarCTe();
        break;
    case Aba::MDFe:
        gerenciador->gerenciarMDFe();
        break;
    case Aba::NFSe:
        // The NFS-e entry point takes the selection key of its invoices.
        gerenciador->gerenciarNFSe(aba.chaveClausulaIn);
        break;
    case Aba::Romaneio:
        gerenciador->gerenciarRomaneio();
        break;
    case Aba::Viagem:
        gerenciador->gerenciarViagem();
        break;
    case Aba::OrdemCompra:
        gerenciador->gerenciarOrdemCompra(id);
        break;
    case Aba::Pdv:
        abrePdv(gerenciador, static_cast<int>(empresa));
        break;
    }
}
