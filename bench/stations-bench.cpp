// Eight workstations, each a process of its own, saving a sale of 100 items through the
// financial document editor on one server folder, beside one workstation saving alone.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QThread>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include <sqlite3.h>

namespace estacoesbench {

constexpr int kItens = 100;

using namespace bench_documento;

// The checks before a save ask the operator; the figure is the save.
class TEditorDaVenda : public TEdicaoDocFinanceiro {
public:
    TEditorDaVenda() : TEdicaoDocFinanceiro(nullptr, 14, 1, QStringLiteral("DOCREC")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

void Por(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromLatin1(campo)).setValue(v);
}

bool Carregar(TEdicaoDocFinanceiro &e, int numint)
{
    e.Interativo = false;
    e.DataSetsCancel();
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
    return e.TabelaEdicao.state() == db::DatasetState::Browse;
}

// How many of the figure's documents another process sees on the server: one another figure
// took away, or a save a transaction of this process still holds, is not there for a station.
int vistosPorOutroProcesso(const std::vector<int> &docs)
{
    if (docs.empty())
        return 0;
    QStringList numeros;
    for (int n : docs)
        numeros << QString::number(n);
    sqlite3 *db = nullptr;
    int vistos = -1;
    if (sqlite3_open_v2(QFile::encodeName(servidorDoDocumento().arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 15000);
        sqlite3_stmt *q = nullptr;
        const QByteArray sql = QStringLiteral("select count(*) from DOCREC where NUMINT in (%1)").arg(numeros.join(u',')).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            vistos = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return vistos;
}

// One workstation's documents, one for each of the eight, made again whenever one is gone.
const std::vector<int> &documentos()
{
    static std::vector<int> feitos;
    if (!feitos.empty() && vistosPorOutroProcesso(feitos) == int(feitos.size()))
        return feitos;
    feitos = [] {
        std::vector<int> out;
        TConexaoDoDocumento conexao;
        TEditorDaVenda e;
        db::Dataset &itens = *e.Conjunto(QStringLiteral("qryDocrecit"));
        for (int n = 0; n < 8; ++n) {
            e.AbrirNovoregistro();
            Por(e.TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
            Por(e.TabelaEdicao, "VALORLCTO", 300.0);
            for (int i = 0; i < kItens; ++i) {
                itens.append();
                Por(itens, "NUMREF", i + 1);
                Por(itens, "QTDE", 1.0);
                Por(itens, "VALOR", 3.0);
                itens.post();
            }
            QString mensagem;
            int numero = 0;
            e.GravarRegistro(false, mensagem, &numero, true);
            // a document the save refused has no row for a station to read
            if (!mensagem.isEmpty() || !Carregar(e, numero))
                throw std::runtime_error(QStringLiteral("o documento %1 não foi gravado: %2 %3")
                                             .arg(numero)
                                             .arg(mensagem, conexao.mensagens.texts().join(QStringLiteral(" | ")))
                                             .toStdString());
            out.push_back(numero);
        }
        return out;
    }();
    if (const int vistos = vistosPorOutroProcesso(feitos); vistos != int(feitos.size()))
        throw std::runtime_error(QStringLiteral("outro processo vê %1 dos %2 documentos gravados: uma transação deste processo os prende")
                                     .arg(vistos)
                                     .arg(feitos.size())
                                     .toStdString());
    return feitos;
}

double segundos()
{
    const int s = qEnvironmentVariableIntValue("TESSELA_BENCH_ESTACOES_SEGUNDOS");
    return s > 0 ? s : TamanhoDaBancada(5, 1);
}

// `quantas` workstations save their own document again and again for the same time; the
// iteration's time is that of one save of them all (the time over the saves committed).
void medir(benchmark::State &estado, int quantas)
{
    const std::vector<int> &docs = documentos();
    for (auto _ : estado) {
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int n = 0; n < quantas; ++n) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TESSELA_BENCH_ESTACAO"), QString::number(docs[size_t(n)]));
            env.insert(QStringLiteral("TESSELA_BENCH_CONEXAO"), servidorDoDocumento().conexao);
            env.insert(QStringLiteral("TESSELA_BENCH_ESTACOES_MS"), QString::number(qint64(segundos() * 1000)));
            p->setProcessEnvironment(env);
            // A station that fails says why on the bench's own error output.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            p->waitForStarted();
            estacoes.push_back(std::move(p));
        }
        long gravadas = 0, recusadas = 0;
        double duracao = 0;
        for (auto &p : estacoes) {
            p->waitForFinished(int(segundos() * 1000) + 120000);
            // "<saves> <refused> <seconds>"
            const QList<QByteArray> partes = p->readAllStandardOutput().trimmed().split(' ');
            gravadas += partes.value(0).toLong();
            recusadas += partes.value(1).toLong();
            duracao = std::max(duracao, partes.value(2).toDouble());
        }
        if (gravadas == 0) {
            estado.SkipWithError("nenhuma gravação");
            break;
        }
        estado.SetIterationTime(duracao / double(gravadas));
        estado.counters["gravacoes_por_s"] = double(gravadas) / duracao;
        estado.counters["recusadas"] = double(recusadas);
    }
}

} // namespace estacoesbench

int ExecutarEstacaoDoBench()
{
    using namespace estacoesbench;
    const int numint = qEnvironmentVariableIntValue("TESSELA_BENCH_ESTACAO");
    if (numint <= 0)
        return -1;
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
        qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
    IniciarDicionario();
    ui::RecordingPresenter mensagens;
    const QString conexao = qEnvironmentVariable("TESSELA_BENCH_CONEXAO");
    GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
    if (IniciarModuloDados(false, QString()) != 0)
        return 1;
    long gravadas = 0, recusadas = 0;
    QElapsedTimer relogio;
    {
        TEditorDaVenda e;
        db::Dataset &itens = *e.Conjunto(QStringLiteral("qryDocrecit"));
        const qint64 ms = qEnvironmentVariableIntValue("TESSELA_BENCH_ESTACOES_MS");
        relogio.start();
        for (int n = 1; relogio.elapsed() < ms; ++n) {
            // a read another station's commit holds up is tried again before the station gives up
            bool lido = Carregar(e, numint);
            // (a loaded machine may hold a station up for seconds)
            for (int tentativa = 1; !lido && tentativa < 10; ++tentativa) {
                QThread::msleep(100 * tentativa);
                lido = Carregar(e, numint);
            }
            if (!lido) {
                db::Dataset q;
                q.setConnection(&ModuloDados->Empresa);
                q.setSql(QStringLiteral("select count(*) from DOCREC where NUMINT = %1").arg(numint));
                q.open();
                std::fprintf(stderr, "estação: o documento %d não foi lido (estado %d, linhas %d, geral na empresa %d): %s\n", numint,
                             int(e.TabelaEdicao.state()), q.field(0).asInteger(), int(GeralIgualEmpresa),
                             qPrintable(mensagens.texts().join(QStringLiteral(" | "))));
                return 1;
            }
            Por(e.TabelaEdicao, "HISTORICO", QStringLiteral("v%1").arg(n));
            for (itens.first(); !itens.eof(); itens.next()) {
                Por(itens, "ID_TEMP", n);
                itens.post();
            }
            QString mensagem;
            e.GravarRegistro(false, mensagem, nullptr, true);
            ++(mensagem.isEmpty() ? gravadas : recusadas);
        }
    }
    std::printf("%ld %ld %.3f\n", gravadas, recusadas, double(relogio.elapsed()) / 1000);
    delete ModuloDados;
    ModuloDados = nullptr;
    return 0;
}

void RegistrarBenchmarksDasEstacoes()
{
    using namespace estacoesbench;
    RegistrarComPisoManual("Estacoes/OitoGravandoVendaDe100Itens", [](benchmark::State &s) { medir(s, 8); },
                           [](benchmark::State &s) { medir(s, 1); });
}
