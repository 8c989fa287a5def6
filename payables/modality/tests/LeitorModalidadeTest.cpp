// The serial bar-code reader of the modality form: the station's port settings, the opening of the
// port, and a read code typed into the paying bank's entry.

#include "payables/modality/LeitorCodBar.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/ui/ComPort.h"

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using modalidade::ParametroLeitor;
using modalidade_teste::LeiautesTeste;

// The mapping takes the current settings and a station row and returns new settings, so it is
// tested here without a form or a port.
TEST(ParametroLeitor, TheStationRowMapsOntoThePortAndUnknownValuesKeepTheCurrentOnes)
{
    struct Caso {
        ParametroLeitor linha;
        // The complete settings are compared, so a field that changes when it should have been
        // kept fails the case as well.
        sys::SerialSettings esperado;
    };
    using sys::FlowControl;
    using sys::Parity;
    using sys::StopBits;
    const sys::SerialSettings atual; // COM2, 9600, 8, one stop bit, no parity, hardware flow
    // Copies the current settings and applies the case's changes to the copy, so a case names just
    // the fields that differ from the defaults.
    const auto com = [&](auto muda) {
        sys::SerialSettings s = atual;
        muda(s);
        return s;
    };
    const Caso casos[] = {
        { { "COM3", 19200, 7, 1, "Par", "Nenhum" }, com([](auto& s) {
             // Stop bits are missing from this list because the row's 1 maps to the one stop bit
             // that the defaults already have.
             s.port = "COM3";
             s.baudRate = 19200;
             s.dataBits = 7;
             s.parity = Parity::Even;
             s.flowControl = FlowControl::None;
         }) },
        // A speed or data bits not offered, and a flow control not named, keep the port's own.
        { { "COM2", 115200, 9, 1, "Nenhum", "Xon" }, atual },
        { { "COM2", 2400, 5, 1.5, "Ímpar", "Software" }, com([](auto& s) {
             // The port is not listed because COM2 is already the default. 1.5 gives one and a
             // half stop bits, and "Ímpar" with its capital gives odd parity, unlike the
             // lower-case spelling in the next case.
             s.baudRate = 2400;
             s.dataBits = 5;
             s.stopBits = StopBits::OneAndHalf;
             s.parity = Parity::Odd;
             s.flowControl = FlowControl::Software;
         }) },
        // Any other stop bits are two; the parity's comparison is exact, anything else is space.
        { { "COM2", 9600, 8, 2, "ímpar", "Hardware" }, com([](auto& s) {
             s.stopBits = StopBits::Two;
             s.parity = Parity::Space;
         }) },
        { { "COM2", 9600, 8, 0, "Marca", QVariant() }, com([](auto& s) {
             // Zero stop bits take the same path as 2 and become two. The null flow control
             // matches no name, so the hardware flow of the defaults stays.
             s.stopBits = StopBits::Two;
             s.parity = Parity::Mark;
         }) },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(modalidade::configuraLeitor(atual, c.linha), c.esperado) << c.linha.bitsSegundos.toInt();
}

// Replaces the serial links of the form's port with scripted ones, so a test can see the settings
// used, make the opening fail, or deliver bytes as the reader would.
class LeitorModalidade : public LeiautesTeste {
protected:
    // Observes links that are owned elsewhere: the factory below gives each one away as a
    // unique_ptr. Use back() while the form is open.
    std::vector<sys::ScriptedSerialLink*> portas;
    ui::ScopedSerialLinks ligacoes { [this](ui::ComPort&) {
        auto link = std::make_unique<sys::ScriptedSerialLink>();
        // The flag is read when a link is made, not when the fixture is built, so a test may set
        // it at any point before the form opens its port.
        link->failOpen = falhaAbertura;
        portas.push_back(link.get());
        return link;
    } };
    bool falhaAbertura = false;

    void SetUp() override
    {
        LeiautesTeste::SetUp();
        // The station is looked up by this variable. The lower-case value matters: the first test
        // expects the query to ask for "CAIXA07", which shows that the name is put in capitals on
        // the way.
        qputenv("ClientName", "caixa07");
        // The row holds port, speed, data bits, stop bits, parity and flow control. Its numbers
        // are doubles, so the form has to turn 4800.0 into the speed 4800.
        mundo.estacoesLeitor = { { QStringLiteral("COM4"), 4800.0, 8.0, 1.0, QStringLiteral("Nenhum"),
            QStringLiteral("Nenhum") } };
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so the variable would otherwise reach
        // tests that run later.
        qunsetenv("ClientName");
        LeiautesTeste::TearDown();
    }

    // A light and its label are paired by name: "imgLeitorBB" has the label "lblimgLeitorBB".
    static QString rotulo(TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* led)
    {
        return m.find<ui::Label>(QStringLiteral("lbl") + QLatin1String(led))->Caption();
    }
    // Writes straight to the record behind the form, so a kind can be set without going through
    // the bank's own list of kinds.
    static void poe(TF_Titulo_Pagar_Detalhe& t, const char* coluna, const QVariant& v)
    {
        t.Q_Titulo_Modalidade.FieldByName(QLatin1String(coluna))->SetValue(v);
    }
    static QString texto(TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* entrada)
    {
        return m.find<ui::Control>(QLatin1String(entrada))->Text();
    }
};

TEST_F(LeitorModalidade, TheStationRowOpensThePortAndTheLightsAndLabelsFollowIt)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ASSERT_FALSE(portas.empty());
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_EQ(portas.back()->settings().port, "COM4");
        EXPECT_EQ(portas.back()->settings().baudRate, 4800);
        EXPECT_EQ(mundo.estacaoPedida.value("estacao"), "CAIXA07");
        // Lights besides the paying bank's are checked too, because one port serves them together
        // and its state has to show on whichever tab is opened.
        for (const char* led : { "imgLeitorBB", "imgLeitorTerceiro", "imgLeitorCTSicredi" }) {
            EXPECT_TRUE(m.find<ui::ComLed>(QLatin1String(led))->State()) << led;
            EXPECT_EQ(rotulo(m, led), "Leitor CodBar ativado") << led;
        }
        // Nothing but the port is touched here, so the label can change only if the form follows
        // the port's own closing.
        m.ComPortLeitor.Close();
        EXPECT_EQ(rotulo(m, "imgLeitorSafra"), "Leitor CodBar desativado");
        // "&Leitor" opens the port again after its dialog, whatever the person answered.
        host.expectSerialPort([](sys::SerialSettings&) { return false; });
        // The dialog is answered with false, as if the person had cancelled it, and the port is
        // still expected to be open afterwards.
        ui::person::click(m.B_Leitor);
        EXPECT_TRUE(m.ComPortLeitor.Connected());
        EXPECT_EQ(rotulo(m, "imgLeitorSafra"), "Leitor CodBar ativado");
    });
    host.verify();
}

TEST_F(LeitorModalidade, NoStationRowLeavesTheReaderOffSilentlyAndAFailedOpeningIsToldOnce)
{
    // Empties the station rows for the first half and keeps them, so the second half can put the
    // same valid row back and fail for the opening alone.
    const auto linhas = std::exchange(mundo.estacoesLeitor, {});
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        EXPECT_FALSE(m.ComPortLeitor.Connected());
        EXPECT_FALSE(m.find<ui::ComLed>(QStringLiteral("imgLeitorBB"))->State());
        EXPECT_EQ(rotulo(m, "imgLeitorBB"), "Leitor CodBar desativado");
    });
    // Not even a link was created: without a row the form stops before trying to open, so there is
    // no failure to tell.
    EXPECT_TRUE(portas.empty());
    mundo.estacoesLeitor = linhas;
    falhaAbertura = true;
    // The steps of naModalidade are written out here because the message has to be expected before
    // the form that raises it while being shown.
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        // The dialog comes while the form is being shown.
        host.expectMessage(
            QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas "
                           "configurações no cadastro de parâmetros ou no botão \"Leitor\" desta "
                           "Tela!"),
            ui::mrOk, ui::mtError);
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            EXPECT_FALSE(m.ComPortLeitor.Connected());
            // The form goes on to be typed into.
            ui::person::fill(m.DBEdit2, QStringLiteral("1"));
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(t.SpeedButton1);
    });
    host.verify();
}

TEST_F(LeitorModalidade, AReadCodeLandsTrimmedInThePayingBanksEntryForTheKind)
{
    struct Caso {
        int banco;
        const char* tipo;
        const char* entrada;
    };
    // Bank 33 appears twice because the bank alone does not decide the entry: kind 11 and kind 31
    // each have their own.
    const Caso casos[] = { { 1, "01", "edtCodBarBB" }, { 422, "COB", "edtSafraCodBarraTT" },
        { 33, "11", "edtCodBarraSantanderCtaTriComCodigoBarra" }, { 33, "31", "edtCodBarSantander" },
        { 756, "11", "EdtCodBarraSicoobCtaTriComCodigoBarra" } };
    const QString codigo = QStringLiteral("23791100000000123451234567890123456789012345");
    for (const Caso& c : casos)
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // The kind is set after the bank was typed and before the code arrives, since the form
            // looks at both when it places the code.
            poe(t, "MODALIDADE_PAGAMENTO", QString::fromLatin1(c.tipo));
            // Blanks and a tab surround the code and a line end closes it. The comparison below is
            // exact, so one character left over would fail it.
            portas.back()->receive(" \t" + codigo.toLatin1() + "  \r\n");
            EXPECT_EQ(texto(m, c.entrada), codigo) << c.entrada;
        });
    // An exception raised while the code is handled ends up in erros, so it has to be looked for
    // here.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LeitorModalidade, ACodeForAModalityWithoutAPayingBankIsRefused)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        host.expectMessage(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"),
            ui::mrOk, ui::mtError);
        // The bank was typed on opening, so the tab and its entry are in place. Clearing the field
        // afterwards leaves the read as the single thing to refuse.
        poe(t, "CODIGO_BANCO_MODALIDADE", QVariant());
        portas.back()->receive("123\r\n");
        EXPECT_TRUE(texto(m, "edtCodBarBB").isEmpty());
    });
    host.verify();
}

} // namespace
