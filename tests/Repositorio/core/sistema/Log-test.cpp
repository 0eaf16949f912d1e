// The diagnostic log: its switch, timed lines, blocks, the environment snapshot, the file,
// and the error report of LevantarErro.
#include "support/ModuloConectado.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The settings and the log live outside the fixture and outlast a test, so TearDown puts both
// back.
class Log : public ::testing::Test {
protected:
    // Must run before the first log call of a test, because that call reads the switch and holds
    // on to it. ReiniciarLog drops the value held from earlier, so the setting written here takes
    // effect.
    void ligar(bool ligado)
    {
        ReiniciarLog();
        Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), ligado);
        Registro.GravarTexto(QStringLiteral("PastaLogQVR"), tmp.caminho());
    }
    // The hook and the settings are cleared before the log is restarted, so the next test finds
    // neither old lines nor a switch left on.
    void TearDown() override
    {
        Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), false);
        Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QString());
        GanchosLog().dataSetsDoComponente = nullptr;
        ReiniciarLog();
    }
    QString arquivo() const { return tmp.caminho(QStringLiteral("LogQVR.txt")); }
    // Fields count from 0 and both ends are included. On a timed line, 1 is the seconds, 2 the
    // milliseconds, 3 the line count and 4 the caller's place as file/line/method.
    static QString campos(const QString &linha, int de, int ate) { return linha.section(u',', de, ate); }

    testsupport::PastaTemporaria tmp;
};

TEST_F(Log, DesligadoNadaMudaENenhumArquivoEGravado)
{
    // Each kind of call is made once with the switch off, including the one that writes the file,
    // so none of them may skip the check.
    ligar(false);
    RegistrarLog(QStringLiteral("texto"));
    IniciarBlocoLog(QStringLiteral("Gravação de registro: X"));
    ContarLinhaLog();
    FinalizarBlocoLog();
    RegistrarAmbienteNoLog(QString(), false, false);
    GravarLog(false);
    EXPECT_TRUE(ConteudoDoLog().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(arquivo()));
    // Forced lines are kept all the same.
    RegistrarLog(QStringLiteral("forçado"), 0, true);
    ASSERT_EQ(ConteudoDoLog().size(), 1);
    EXPECT_TRUE(ConteudoDoLog().first().endsWith(QStringLiteral(",forçado")));
}

TEST_F(Log, ChaveELidaUmaVezPorExecucao)
{
    ligar(false);
    // This first call reads the switch as off and fixes it. The change written next would count
    // only after ReiniciarLog, so the second call still records nothing.
    RegistrarLog();
    Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), true);
    RegistrarLog();
    EXPECT_TRUE(ConteudoDoLog().isEmpty());
}

TEST_F(Log, BlocoComLinhasContadasGravadoNoArquivo)
{
    ligar(true);
    // The call that opens the block must stay on the line right after this one, because the log is
    // expected to show that line number.
    const int linhaInicio = __LINE__ + 1;
    IniciarBlocoLog(QStringLiteral("Gravação de registro: EdicaoCliente"));
    // The three calls add up and appear as 00000003i on the next timed line, which then sets the
    // count back to zero.
    ContarLinhaLog();
    ContarLinhaLog();
    ContarLinhaLog();
    RegistrarLog(QStringLiteral("DataSet aberto"));
    RegistrarLog();
    FinalizarBlocoLog();

    const QStringList log = ConteudoDoLog();
    // Opening the block gives entries 0 and 1, and the two RegistrarLog calls give 2 and 3.
    // Closing it adds the last three: an entry before the mark, the closing mark at 5 and an empty
    // one at 6.
    ASSERT_EQ(log.size(), 7);
    EXPECT_EQ(log[6], QString());
    EXPECT_EQ(log[0], QStringLiteral("<<<*>>> Início do bloco: Gravação de registro: EdicaoCliente <<<*>>>"));
    // The block's first line: nothing elapsed, nothing counted; then the caller's place.
    EXPECT_EQ(campos(log[1], 1, 3), QStringLiteral("00000000s,000000ms,00000000i"));
    const QString metodo = QStringLiteral("Log-test.cpp/%1/").arg(linhaInicio);
    EXPECT_TRUE(campos(log[1], 4, 4).startsWith(metodo)) << log[1].toStdString();
    EXPECT_TRUE(campos(log[1], 4, 4).endsWith(QStringLiteral("TestBody"))) << log[1].toStdString();
    // The elapsed time varies, so only its form of six digits is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}ms$")).match(campos(log[2], 2, 2)).hasMatch());
    EXPECT_EQ(campos(log[2], 3, 3), QStringLiteral("00000003i"));
    EXPECT_TRUE(log[2].endsWith(QStringLiteral("TestBody,DataSet aberto")));
    EXPECT_EQ(campos(log[3], 3, 3), QStringLiteral("00000000i"));
    // The closing mark repeats the name given at the start, so the name has to be kept while the
    // block is open.
    EXPECT_EQ(log[5], QStringLiteral("<<<*>>> Final do bloco (tempo de processamento: 0 minutos): Gravação de registro: EdicaoCliente  <<<*>>>"));

    GravarLog(false);
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The system's code page and CR LF, as the support tools read it.
    EXPECT_TRUE(bytes.startsWith(TextoParaAnsi(log[0]) + "\r\n"));
    // The literals are split because a hex escape takes in every hex digit that follows: joined
    // together, \xF5 would swallow the "e" of "es" and \xE9 the "c" of "cnicas". The bytes are ç,
    // õ and é in the ANSI code page.
    EXPECT_TRUE(bytes.contains("<<<*>>> Informa\xE7\xF5" "es t\xE9" "cnicas <<<*>>>\r\n"));
    EXPECT_TRUE(bytes.endsWith("<<<*>>> Informa\xE7\xF5" "es t\xE9" "cnicas - Final <<<*>>>\r\n"));
}

TEST_F(Log, ContadorMenosUmMantemAContagem)
{
    ligar(true);
    IniciarBlocoLog(QStringLiteral("b"));
    ContarLinhaLog();
    ContarLinhaLog();
    // With -1 the line shows the count of 2 and keeps it, so one more counted line makes 3 on the
    // next entry. That entry resets the count as usual, and the last one shows 0.
    RegistrarLog(std::nullopt, -1);
    ContarLinhaLog();
    RegistrarLog();
    RegistrarLog();
    const QStringList log = ConteudoDoLog();
    ASSERT_EQ(log.size(), 5);
    EXPECT_EQ(campos(log[2], 3, 3), QStringLiteral("00000002i"));
    EXPECT_EQ(campos(log[3], 3, 3), QStringLiteral("00000003i"));
    EXPECT_EQ(campos(log[4], 3, 3), QStringLiteral("00000000i"));
}

struct CasoDeTexto {
    const char *nome;
    const char *texto;
    const char *fim;  // what follows the method
};
// Takes the switch and the temporary folder from Log and adds only the parameter, so the same
// cleanup applies.
class TextoDaLinha : public Log, public ::testing::WithParamInterface<CasoDeTexto> {};

TEST_P(TextoDaLinha, SufixoDependeDoTexto)
{
    ligar(true);
    RegistrarLog(QString::fromUtf8(GetParam().texto));
    ASSERT_EQ(ConteudoDoLog().size(), 1);
    const QString linha = ConteudoDoLog().first();
    // The method name is part of the expected end, which pins the separator too: a comma, a line
    // break or nothing at all.
    const QString esperado = QStringLiteral("TestBody") + QString::fromUtf8(GetParam().fim);
    EXPECT_TRUE(linha.endsWith(esperado)) << linha.toStdString();
}

// A text that begins with an asterisk is replaced by a row of asterisks and its own words are
// lost. A text with a line break starts on a line of its own, so its first line is not glued to
// the fields.
INSTANTIATE_TEST_SUITE_P(Casos, TextoDaLinha,
                         ::testing::Values(CasoDeTexto{"Simples", "aberto", ",aberto"},
                                           CasoDeTexto{"Asterisco", "*qualquer", "********************************************************************************"},
                                           CasoDeTexto{"ComRetorno", "linha 1\r\nlinha 2", "\r\nlinha 1\r\nlinha 2"}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST_F(Log, FinalDeBlocoSemNomeEArquivoNaPastaDoUsuario)
{
    ligar(true);
    // Closing without an open block is allowed. The mark then has no name and reads "Final de
    // bloco".
    FinalizarBlocoLog();
    EXPECT_EQ(ConteudoDoLog().at(1), QStringLiteral("<<<*>>> Final de bloco (tempo de processamento: 0 minutos)  <<<*>>>"));
    // A folder made only of blanks counts as none, and the file goes to the user's home folder.
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QStringLiteral("   "));
    EXPECT_EQ(ArquivoDoLog(), QDir::homePath() + QStringLiteral("/LogQVR.txt"));
}

TEST_F(Log, SolicitadoPeloUsuarioCopiaParaODestinoSemGravarArquivo)
{
    ligar(false);
    QWidget janela;
    janela.setObjectName(QStringLiteral("MostrarException"));
    // GravarLog replaces the content of the list it is given, so the old entry must be gone
    // afterwards.
    QStringList destino{QStringLiteral("antigo")};
    // A request by the user works even with the switch off. The window passed in supplies the name
    // after "De:" in the heading.
    GravarLog(true, &janela, &destino);
    EXPECT_FALSE(destino.contains(QStringLiteral("antigo")));
    EXPECT_TRUE(destino.contains(QStringLiteral("<<<*>>> Tabelas e componentes do ambiente solicitados pelo usuário - De: "
                                                "MostrarException <<<*>>>")));
    EXPECT_TRUE(destino.contains(QStringLiteral("TesselaDuzad - Sem conexão com servidor SQL")));
    EXPECT_EQ(destino.last(), QStringLiteral("<<<*>>> Informações técnicas - Final <<<*>>>"));
    EXPECT_FALSE(QFileInfo::exists(arquivo()));
    // The switch stays as it was: asking for the log does not turn it on.
    const qsizetype antes = ConteudoDoLog().size();
    RegistrarLog();
    EXPECT_EQ(ConteudoDoLog().size(), antes);
}

TEST_F(Log, ArquivoQueNaoPodeSerGravadoChegaAoChamador)
{
    ligar(true);
    // Set after ligar, which writes this same key. The folder does not exist and is not created,
    // so the file cannot be opened and the failure has to surface as EErro.
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), tmp.caminho(QStringLiteral("nao/existe")));
    RegistrarLog();
    EXPECT_THROW(GravarLog(false), EErro);
}

struct CasoDeErro {
    const char *mensagem;
    const char *inicio;
};
class LevantarErroTeste : public ::testing::TestWithParam<CasoDeErro> {};

TEST_P(LevantarErroTeste, MensagemComArquivoMetodoLinhaERevisao)
{
    // LevantarErro must stay exactly two lines below, since its line number is part of the
    // expected message.
    const int linha = __LINE__ + 2;
    try {
        LevantarErro(QString::fromUtf8(GetParam().mensagem));
    } catch (const EErro &e) {
        // The method is taken from the exception's own location, so this compares the layout of
        // the message. The name itself is checked further down.
        const QString esperado = QString::fromUtf8(GetParam().inicio) +
                                 QStringLiteral("\r\n\r\nArquivo: Log-test.cpp\r\nMétodo: ") +
                                 QStringLiteral("%1\r\nLinha: %2\r\nRevisão: 12993").arg(MetodoDoLocal(e.Onde())).arg(linha);
        EXPECT_EQ(e.Mensagem(), esperado);
        EXPECT_EQ(int(e.Onde().line()), linha);
        EXPECT_TRUE(MetodoDoLocal(e.Onde()).endsWith(QStringLiteral("::TestBody")));
        // Leaves before FAIL, which is reached only when nothing was thrown.
        return;
    }
    FAIL() << "sem erro";
}

// An empty message is replaced by a general text, so the report does not start blank.
INSTANTIATE_TEST_SUITE_P(Casos, LevantarErroTeste,
                         ::testing::Values(CasoDeErro{"", "Linha de código retornou resultado inválido"},
                                           CasoDeErro{"Campo não encontrado", "Campo não encontrado"}));

// Supplies two locations whose signatures carry a return type and parameters, which MetodoDoLocal
// has to strip.
struct Exemplo {
    // A default argument is evaluated at the call, so the location stored is that of the caller
    // and not of this function.
    static QList<int> onde(int, double, std::source_location l = std::source_location::current())
    {
        local = l;
        return {};
    }
    // Here current() stands in the body, so the location is this function itself.
    static std::source_location localInterno(int = 0, double = 0) { return std::source_location::current(); }
    static inline std::source_location local;
};

TEST(MetodoDoLocal, NomeQualificadoSemTipoNemParametros)
{
    Exemplo::onde(1, 2);
    // "{anonymous}" is how GCC spells an unnamed namespace, and the class name is the one that
    // GoogleTest builds from the suite and the test.
    EXPECT_EQ(MetodoDoLocal(Exemplo::local), QStringLiteral("{anonymous}::MetodoDoLocal_NomeQualificadoSemTipoNemParametros_Test::TestBody"));
    EXPECT_EQ(MetodoDoLocal(Exemplo::localInterno()), QStringLiteral("{anonymous}::Exemplo::localInterno"));
}

// The snapshot of the windows: datasets and controls.
class AmbienteNoLog : public ModuloConectado {
protected:
    // The connection must exist before the table and datasets are made. The log is restarted
    // before the switch is written, so the first log call reads it as on.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ReiniciarLog();
        Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), true);
        db::Connection &c = ModuloDados->EmpresaAdm;
        c.execute(QStringLiteral("create table ItensLog (Numero int, Nome varchar(20))"));
        // 150 rows, so the listing has to stop at its limit of 100. The one argument fills both
        // places marked %1.
        for (int i = 1; i <= 150; ++i)
            c.execute(QStringLiteral("insert into ItensLog (Numero, Nome) values (%1, 'Item %1')").arg(i));
        for (db::Dataset *d : {&itens, &vazio, &novo, &leitura}) {
            d->setConnection(&c);
            d->setSql(QStringLiteral("select Numero, Nome from ItensLog order by Numero"));
        }
        // This dataset and the next select no rows. They differ later, when a row is appended to
        // one of them, and that decides whether it is listed.
        vazio.setSql(QStringLiteral("select Numero, Nome from ItensLog where Numero < 0"));
        novo.setSql(vazio.sql());
        leitura.setLockType(db::LockType::ReadOnly);

        janela.setObjectName(QStringLiteral("EdicaoItens_2"));
        auto *nome = new QLineEdit(QStringLiteral("Maria"), &janela);
        nome->setObjectName(QStringLiteral("edtNome"));
        auto *senha = new QLineEdit(QStringLiteral("Cx7senhaQz"), &janela);
        senha->setObjectName(QStringLiteral("edtSenha"));
        senha->setEchoMode(QLineEdit::Password);
        auto *quantidade = new QSpinBox(&janela);
        quantidade->setObjectName(QStringLiteral("spnQuantidade"));
        // The combo box sits inside a panel, so it is found only if the search goes below the
        // window's direct children.
        auto *painel = new QWidget(&janela);
        painel->setObjectName(QStringLiteral("pnlDados"));
        auto *tipo = new QComboBox(painel);
        tipo->setObjectName(QStringLiteral("cbxTipo"));
        tipo->addItem(QStringLiteral("Cliente"));
        oculta.setObjectName(QStringLiteral("MostrarException_1"));
        auto *outro = new QLineEdit(QStringLiteral("não listado"), &oculta);
        outro->setObjectName(QStringLiteral("edtOculto"));

        // The log asks this hook which datasets belong to a component. Only the main window has
        // any, so the datasets appear under its name alone.
        GanchosLog().dataSetsDoComponente = [this](const QObject *o) {
            return o == &janela ? QList<db::Dataset *>{&itens, &vazio, &novo, &leitura} : QList<db::Dataset *>{};
        };
    }
    // The hook holds a pointer to this fixture and must go before the fixture does. The datasets
    // are closed while their connection is still there.
    void TearDown() override
    {
        GanchosLog().dataSetsDoComponente = nullptr;
        Registro.GravarBooleano(QStringLiteral("HabilitarLogQVR"), false);
        ReiniciarLog();
        for (db::Dataset *d : {&itens, &vazio, &novo, &leitura})
            d->close();
        ModuloConectado::TearDown();
    }

    db::Dataset itens{QStringLiteral("qryItens")}, vazio{QStringLiteral("qryVazio")}, novo{QStringLiteral("qryNovo")},
        leitura{QStringLiteral("qryLeitura")};
    QWidget janela, oculta;
};

TEST_F(AmbienteNoLog, DataSetsEControlesDasJanelas)
{
    // Changed before the dataset is opened, so the snapshot reads the new value. Row 7 is among
    // the first 100 and would be listed in full if the prefix were not recognised.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update ItensLog set Nome='TSG1:Q2lmcmFkbw==' where Numero=7"));
    itens.open();
    // The snapshot walks through the rows, so a position other than the first shows whether it
    // comes back.
    itens.setRecNo(5);
    vazio.open();
    novo.open();
    // The row is not posted, so the snapshot meets a dataset that is in the middle of an insert.
    novo.append();
    novo.fieldByName(QStringLiteral("Nome")).setAsString(QStringLiteral("Novo"));
    leitura.open();

    RegistrarAmbienteNoLog(QString(), false, false);
    const QStringList log = ConteudoDoLog();
    const QString texto = log.join(u'\n');

    EXPECT_EQ(log.first(), QStringLiteral("<<<*>>> Tabelas e componentes do ambiente  <<<*>>>"));
    EXPECT_EQ(log.last(), QStringLiteral("<<<*>>> Tabelas e componentes do ambiente  - Final <<<*>>>"));
    // The line break is part of the same entry, so the heading has to be searched for with it.
    const qsizetype tabelas = log.indexOf(QStringLiteral("\r\n<<*>> Tabelas de EdicaoItens_2 <<*>>"));
    ASSERT_GE(tabelas, 0);
    // The selected row, rows 1 to 100 and the mark that more follow.
    EXPECT_EQ(log.mid(tabelas + 1, 4), (QStringList{QStringLiteral(">>qryItens;150"), QStringLiteral(" >Linha selecionada"),
                                                     QStringLiteral("  Numero=5"), QStringLiteral("  Nome=Item 5")}));
    EXPECT_TRUE(log.contains(QStringLiteral(" >Linha 100")));
    EXPECT_FALSE(log.contains(QStringLiteral(" >Linha 101")));
    // Two fields follow the heading of row 100, which puts the mark three entries further on.
    EXPECT_EQ(log.at(log.indexOf(QStringLiteral(" >Linha 100")) + 3), QStringLiteral(" >..."));
    EXPECT_EQ(itens.recNo(), 5);
    // Controls left disabled would stop the user's window from following the dataset after a log
    // was taken.
    EXPECT_FALSE(itens.controlsDisabled());
    // An empty dataset is left out, unless a row is being inserted.
    EXPECT_FALSE(texto.contains(QStringLiteral(">>qryVazio")));
    // The dataset's heading comes right before this entry, then Numero at +1 and Nome at +2.
    const qsizetype inserindo = log.indexOf(QStringLiteral(" >Linha 1 * <dsInsert>"));
    ASSERT_GE(inserindo, 0);
    EXPECT_TRUE(log.at(inserindo - 1).startsWith(QStringLiteral(">>qryNovo;")));
    EXPECT_EQ(log.at(inserindo + 2), QStringLiteral("  Nome=Novo"));
    // Read-only datasets only when the user asked.
    EXPECT_FALSE(texto.contains(QStringLiteral(">>qryLeitura")));

    EXPECT_TRUE(log.contains(QStringLiteral("\r\n<<*>> Componentes de EdicaoItens_2 <<*>>")));
    EXPECT_TRUE(log.contains(QStringLiteral("edtNome=Maria")));
    EXPECT_TRUE(log.contains(QStringLiteral("cbxTipo=Cliente")));
    EXPECT_FALSE(texto.contains(QStringLiteral("spnQuantidade")));
    // A password box's text never reaches the log, nor an enciphered secret.
    EXPECT_FALSE(texto.contains(QStringLiteral("Cx7senhaQz")));
    EXPECT_FALSE(texto.contains(QStringLiteral("TSG1:")));
    EXPECT_TRUE(log.contains(QStringLiteral("  Nome=<Segredo>")));
    // A window of the hidden list, also as a second instance.
    EXPECT_FALSE(texto.contains(QStringLiteral("MostrarException")));
    EXPECT_FALSE(texto.contains(QStringLiteral("edtOculto")));

    // Without the restart the log would still hold the first snapshot. The second argument is the
    // user's request, which brings in the read-only dataset with its 150 rows.
    ReiniciarLog();
    RegistrarAmbienteNoLog(QStringLiteral("x"), true, false);
    EXPECT_TRUE(ConteudoDoLog().contains(QStringLiteral(">>qryLeitura;150")));
}

TEST_F(AmbienteNoLog, LogGravadoNuncaContemASenhaDaConexao)
{
    itens.open();
    RegistrarLog(QStringLiteral("antes"));
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), tmp.caminho());
    GravarLog(false);
    QFile f(tmp.caminho(QStringLiteral("LogQVR.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Converted back from the ANSI bytes, so the searches below compare text with text.
    const QString texto = AnsiParaTexto(f.readAll());
    // Shows that the connection details did reach the file; without them, the missing password
    // would prove nothing.
    EXPECT_TRUE(texto.contains(QStringLiteral("TesselaDuzad conectado a Empresa em ")));
    EXPECT_FALSE(texto.contains(QString::fromLatin1(Senha)));
    EXPECT_FALSE(texto.contains(QStringLiteral("Cx7senhaQz")));
    // TearDown of this fixture does not touch the folder setting, so it is cleared here.
    Registro.GravarTexto(QStringLiteral("PastaLogQVR"), QString());
}

}
