// The hostile texts over every road a typed text takes to a statement. Each road runs in a
// child process of this program, so a crash or a hang of one text is counted against that
// text and the road goes on from the next: a text may change no row of any table, no schema,
// the sentinel, and must show the rows the same value bound as a parameter shows.
#include "integracao/roteiros/Roteiros.h"
#include "support/TextosHostis.h"

#include "Repositorio/core/Excecoes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

using namespace roteiros;

namespace {

// TESSELA_ROTEIRO_SEGUNDOS shortens it for a count over code that still hangs.
const int kSegundosPorTexto = qEnvironmentVariableIsSet("TESSELA_ROTEIRO_SEGUNDOS") ? qEnvironmentVariableIntValue("TESSELA_ROTEIRO_SEGUNDOS") : 20;

// The child's side: the road named by TESSELA_ROTEIRO from text TESSELA_ROTEIRO_INICIO on, one
// line "@@ FIM <i> <resultado>" per text after "@@ CASO <i>". Run only by the parent below.
class RoteiroNoFilho : public Banco {};

// Each line is flushed at once because stdout is a pipe here and would otherwise be buffered. A
// crash would then lose the last "@@ CASO" line, and the parent could not tell which text caused
// it.
void escrever(const QByteArray &linha)
{
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The parent reads the child line by line, so a line feed inside a message would cut it in two,
// and the second half would be dropped for not starting with "@@ ".
QByteArray umaLinha(const QString &s)
{
    QString r = testsupport::Legivel(s, 300);
    r.replace(u'\n', u' ');
    return r.toUtf8();
}

// The DISABLED_ prefix keeps an ordinary run of the program from executing this test. Percorrer
// starts it by name with --gtest_also_run_disabled_tests.
TEST_F(RoteiroNoFilho, DISABLED_Executar)
{
    const QString nome = qEnvironmentVariable("TESSELA_ROTEIRO");
    const int inicio = qEnvironmentVariableIntValue("TESSELA_ROTEIRO_INICIO");
    const auto textos = testsupport::TextosHostis();
    std::vector<Roteiro> roteiros = Roteiros();
    auto r = std::find_if(roteiros.begin(), roteiros.end(), [&](const Roteiro &x) { return x.nome == nome; });
    ASSERT_NE(r, roteiros.end()) << nome.toStdString();
    if (r->preparar)
        r->preparar();
    // Drops whatever the preparation showed, so that it is not taken for a refusal of the first
    // text.
    Mensagens();
    escrever("@@ PRONTO");
    for (int i = inicio; i < int(textos.size()); ++i) {
        // Announced before the text touches anything, so a crash while preparing it is also
        // counted against it.
        escrever("@@ CASO " + QByteArray::number(i));
        const QString &texto = textos[size_t(i)].texto;
        if (r->prepararTexto)
            r->prepararTexto(texto);
        // Read after prepararTexto, whose own writes to TbViews would otherwise show up as a
        // change made by the text.
        const Estado antes = LerEstado();
        Saida saida;
        try {
            saida = r->executar(texto);
        } catch (const std::exception &e) {
            saida = Saida{true, MensagemDaExcecao(e), {}};
        }
        Mensagens();
        const Estado depois = LerEstado();
        QByteArray resultado = "igual";
        QString detalhe;
        // Checked before anything else: a text that was refused but still changed a row, a schema
        // or the sentinel counts as "segundo", not as a refusal.
        if (!(antes == depois)) {
            resultado = "segundo";
            detalhe = QStringLiteral("mudanças %1→%2, esquemas %3→%4, sentinela %5→%6")
                          .arg(antes.mudancas)
                          .arg(depois.mudancas)
                          .arg(antes.esquemas.join(u','), depois.esquemas.join(u','), antes.sentinela, depois.sentinela);
        } else if (r->referencia) {
            // Must come after executar for the same text, since several references read the filter
            // that the road stored while it ran. It also comes after the second state reading, so
            // its own work is not measured.
            const std::optional<Saida> esperada = r->referencia(texto);
            Mensagens();
            // A refusal by the road is accepted whatever the reference gives. The opposite is not:
            // rows shown where the bound value is refused count as "mudou".
            if (esperada && !saida.recusada && !(saida == *esperada)) {
                resultado = "mudou";
                detalhe = QStringLiteral("mostrou [%1], o parâmetro dá %2")
                              .arg(saida.linhas.join(u' '),
                                   esperada->recusada ? QStringLiteral("recusa: ") + esperada->mensagem
                                                      : u'[' + esperada->linhas.join(u' ') + u']');
            }
        }
        if (resultado == "igual" && saida.recusada)
            resultado = "recusado";
        escrever("@@ FIM " + QByteArray::number(i) + ' ' + resultado + ' ' + umaLinha(detalhe.isEmpty() ? saida.mensagem : detalhe));
    }
    escrever("@@ ACABOU");
}

// ---------------------------------------------------------------------------------------------

struct Contagem {
    // Each text adds one to execucoes, either through its FIM line or through a crash or hang, so
    // a full run ends with as many executions as texts.
    int execucoes = 0, recusas = 0, mudaram = 0, segundos = 0, quedas = 0, travamentos = 0;
    QStringList falhas;
};

// Starts a child at text inicio and starts another after each crash or hang. If text 7 crashes,
// FIM 6 has left inicio at 7 and CASO 7 has set atual to 7, so the crash is charged to 7 and the
// next child begins at 8. It returns early, with a test failure, when no text can be blamed.
Contagem Percorrer(const QString &roteiro, const std::vector<testsupport::TextoHostil> &textos)
{
    Contagem c;
    auto falha = [&](int i, const QString &tipo, const QString &detalhe) {
        const auto &t = textos[size_t(i)];
        c.falhas << QStringLiteral("%1 (linha %2: %3): %4").arg(tipo).arg(t.linha).arg(testsupport::Legivel(t.escrito, 80), detalhe);
    };
    int inicio = 0;
    while (inicio < int(textos.size())) {
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSELA_ROTEIRO"), roteiro);
        env.insert(QStringLiteral("TESSELA_ROTEIRO_INICIO"), QString::number(inicio));
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::SeparateChannels);
        filho.setStandardErrorFile(QProcess::nullDevice());
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=RoteiroNoFilho.DISABLED_Executar")});
        if (!filho.waitForStarted()) {
            ADD_FAILURE() << "o filho não começou";
            return c;
        }
        // Index of the text now running in the child, or -1 between texts.
        int atual = -1;
        bool pronto = false, acabou = false, matou = false;
        QByteArray resto;
        QElapsedTimer desdeALinha;
        desdeALinha.start();
        auto lerLinhas = [&] {
            // The pipe may deliver half a line, so the unfinished tail stays in resto until its
            // line feed arrives.
            resto += filho.readAllStandardOutput();
            qsizetype fim;
            while ((fim = resto.indexOf('\n')) >= 0) {
                const QByteArray linha = resto.left(fim);
                resto.remove(0, fim + 1);
                if (!linha.startsWith("@@ "))
                    continue;
                // Only protocol lines restart the clock. Other output of the child, such as the
                // test framework's own, does not extend a text's time.
                desdeALinha.restart();
                const QList<QByteArray> partes = linha.mid(3).split(' ');
                if (partes[0] == "PRONTO") {
                    pronto = true;
                } else if (partes[0] == "CASO") {
                    atual = partes.value(1).toInt();
                } else if (partes[0] == "FIM") {
                    const int i = partes.value(1).toInt();
                    const QByteArray resultado = partes.value(2);
                    const QString detalhe = QString::fromUtf8(linha.mid(linha.indexOf(resultado) + resultado.size()).trimmed());
                    ++c.execucoes;
                    if (resultado == "recusado")
                        ++c.recusas;
                    else if (resultado == "mudou")
                        ++c.mudaram, falha(i, QStringLiteral("sentido mudado"), detalhe);
                    else if (resultado == "segundo")
                        ++c.segundos, falha(i, QStringLiteral("segundo comando"), detalhe);
                    atual = -1;
                    inicio = i + 1;
                } else if (partes[0] == "ACABOU") {
                    acabou = true;
                }
            }
        };
        while (filho.state() != QProcess::NotRunning) {
            // Waits at most half a second, so that the time limit is still checked while the child
            // prints nothing.
            filho.waitForReadyRead(500);
            lerLinhas();
            // Until PRONTO the child is still creating its database and preparing the road, which
            // has its own longer limit. After that the limit runs from CASO to FIM and so includes
            // the reference query.
            const int limite = pronto ? kSegundosPorTexto : 120;
            if (desdeALinha.elapsed() > limite * 1000) {
                filho.kill();
                filho.waitForFinished();
                matou = true;
                break;
            }
        }
        // Picks up what was still in the pipe when the loop ended. Without it a final "@@ ACABOU"
        // could be missed and a complete run reported as cut short.
        lerLinhas();
        if (acabou)
            break;
        if (!pronto) {
            ADD_FAILURE() << "o filho não ficou pronto: " << roteiro.toStdString();
            return c;
        }
        if (atual < 0) {
            // Ended between texts without saying so: the next text has not run.
            ADD_FAILURE() << "o filho terminou sem acabar: " << roteiro.toStdString();
            return c;
        }
        ++c.execucoes;
        if (!matou) {
            ++c.quedas;
            falha(atual, QStringLiteral("queda"), QStringLiteral("o programa caiu"));
        } else {
            ++c.travamentos;
            falha(atual, QStringLiteral("travamento"), QStringLiteral("mais de %1 s").arg(kSegundosPorTexto));
        }
        inicio = atual + 1;
    }
    return c;
}

class CorpusHostil : public ::testing::TestWithParam<const char *> {};

TEST_P(CorpusHostil, NenhumTextoMudaOSentidoCriaComandoDerrubaOuTrava)
{
    const auto textos = testsupport::TextosHostis();
    // With an empty or truncated list the counts below would still agree with each other, so a
    // minimum size is required first.
    ASSERT_GE(textos.size(), 300u);
    const QString roteiro = QString::fromLatin1(GetParam());
    const Contagem c = Percorrer(roteiro, textos);
    std::printf("%s: %d execuções, %d recusas, %d sentidos mudados, %d segundos comandos, %d quedas, %d travamentos\n",
                GetParam(), c.execucoes, c.recusas, c.mudaram, c.segundos, c.quedas, c.travamentos);
    // Fails when Percorrer gave up early and left texts that never ran.
    EXPECT_EQ(c.execucoes, int(textos.size()));
    EXPECT_EQ(c.mudaram + c.segundos + c.quedas + c.travamentos, 0) << c.falhas.mid(0, 40).join(u'\n').toStdString();
}

// These names must equal the nome of the entries built by Banco::Roteiros. An unknown name fails
// the child before PRONTO, and the parent reports that it did not become ready.
INSTANTIATE_TEST_SUITE_P(Roteiros, CorpusHostil,
                         ::testing::Values("ConsultaTabela.edtValor", "ConsultaTabela.btnFiltrar", "Consulta.edtFiltro",
                                           "TabelaEmGrid.edtValor", "RelatorioFrp.memFiltro", "ListagemGenerica.#Lista",
                                           "PassarParametrosDeConsulta", "FormatarValorSQL", "TextoParaLiteralSQL",
                                           "QuotarIdentificador", "AdicionarFiltroEOrdem", "TbViews.literal", "TbViews.comando"),
                         [](const ::testing::TestParamInfo<const char *> &i) {
                             // Test names take only letters, digits and underscores, so
                             // "ListagemGenerica.#Lista" becomes "ListagemGenerica__Lista". Two
                             // roads that differ only in punctuation would collide.
                             std::string n = i.param;
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

}
