// Workstations in processes of their own saving documents through the editor while others read
// and save them: a document is read as one version, and saves wait their turn.
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/SimplesRemessa.h"

#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace estacoes_teste {

const QString kConflito = QStringLiteral("foi alterado por outra estação depois que você o abriu");
const QString kOcupado = QStringLiteral("está sendo usado por outra estação de trabalho");
// PostgreSQL's refusal of a save whose rows another committed after its snapshot was taken
const QString kAoMesmoTempo = QStringLiteral("alterou os mesmos dados ao mesmo tempo");

// The checks before a save have tests of their own and ask for what these documents leave out;
// what is tested here is the save itself.
class EditorDaVenda : public TEdicaoDocFinanceiro {
public:
    EditorDaVenda() : TEdicaoDocFinanceiro(nullptr, 14, 1, QStringLiteral("DOCREC")) {}
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
};

// An entry whose follow-up the test can reach inside the save's transaction.
class EntradaDoOrcamento : public TEdicaoDocFinanceiro {
public:
    EntradaDoOrcamento() : TEdicaoDocFinanceiro(nullptr, 7, 1, QStringLiteral("DOCPAG")) {}
    std::function<void()> AntesDoCommit;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        if (AntesDoCommit)
            AntesDoCommit();
    }
};

// An entry with automatic transfer whose save the test can hold inside its transaction.
class EntradaComTransferencia : public TEdicaoDocFinanceiro {
public:
    EntradaComTransferencia() : TEdicaoDocFinanceiro(nullptr, 9, 1, QStringLiteral("DOCPAG")) {}
    std::function<void()> AntesDoCommit;
    void AntesDeGravarRegistro() override { TEdicaoBase::AntesDeGravarRegistro(); }
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        if (AntesDoCommit)
            AntesDoCommit();
    }
};

std::unique_ptr<TEdicaoDocFinanceiro> Editor()
{
    return std::make_unique<EditorDaVenda>();
}

db::Dataset &Conjunto(TEdicaoDocFinanceiro &e, const char *nome) { return *e.Conjunto(QString::fromLatin1(nome)); }

void Por(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(v);
}

bool Carregar(TEdicaoDocFinanceiro &e, int numint)
{
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
    return e.TabelaEdicao.state() == db::DatasetState::Browse && e.TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger() == numint;
}

// Writes one version of the loaded document: its tag on the header, every item and every
// instalment. The tag is a number: the items keep it in ID_TEMP.
void Etiquetar(TEdicaoDocFinanceiro &e, int etiqueta)
{
    Por(e.TabelaEdicao, "HISTORICO", QStringLiteral("v%1").arg(etiqueta));
    for (const char *nome : {"qryDocrecit", "qryDocrecvc"}) {
        db::Dataset &d = Conjunto(e, nome);
        for (d.first(); !d.eof(); d.next()) {
            if (qstrcmp(nome, "qryDocrecit") == 0)
                Por(d, "ID_TEMP", etiqueta);
            else
                Por(d, "Historico", QStringLiteral("v%1").arg(etiqueta));
            d.post();
        }
    }
}

// The tags the screen shows: the header's, then each item's and each instalment's.
QList<int> EtiquetasNaTela(TEdicaoDocFinanceiro &e)
{
    QList<int> out{e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString().mid(1).toInt()};
    db::Dataset &itens = Conjunto(e, "qryDocrecit");
    for (itens.first(); !itens.eof(); itens.next())
        out << itens.fieldByName(QStringLiteral("ID_TEMP")).asInteger();
    db::Dataset &parcelas = Conjunto(e, "qryDocrecvc");
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        out << parcelas.fieldByName(QStringLiteral("Historico")).asString().mid(1).toInt();
    return out;
}

QString Gravar(TEdicaoDocFinanceiro &e)
{
    QString mensagem;
    e.GravarRegistro(false, mensagem, nullptr, true);
    return mensagem;
}

// One value read on the company connection.
QVariant Valor(const QString &select)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select ") + select);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// A sale of `itens` items and three instalments, tagged 0; its number.
int NovaVenda(int itens)
{
    auto e = Editor();
    Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(e->TabelaEdicao, "VALORLCTO", 150.0);
    Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("v0"));
    db::Dataset &d = Conjunto(*e, "qryDocrecit");
    for (int i = 0; i < itens; ++i) {
        d.append();
        Por(d, "QTDE", 1.0 + i);
        Por(d, "VALOR", 1.0);
        Por(d, "ID_TEMP", 0);
        d.post();
    }
    db::Dataset &p = Conjunto(*e, "qryDocrecvc");
    for (int mes = 6; mes <= 8; ++mes) {
        p.append();
        Por(p, "DATAVENC", QDateTime(QDate(2026, mes, 10), QTime(0, 0)));
        Por(p, "VALOR", 50.0);
        Por(p, "Historico", QStringLiteral("v0"));
        p.post();
    }
    QString mensagem;
    int numero = 0;
    e->GravarRegistro(false, mensagem, &numero, true);
    EXPECT_EQ(mensagem, QString());
    return numero;
}

// The child: a workstation of its own, connected as the parent tells, that saves documents
// until its time is up and prints one line per save. Skipped when not started as one.
class EstacaoFilha : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao = qEnvironmentVariable("TESSELA_ESTACAO_CONEXAO");
        if (conexao.isEmpty())
            GTEST_SKIP() << "run by the workstation tests as a process of its own";
        db::sqlite::registerProvider();
        db::postgres::registerProvider();
        database::RegistrarProcedimentos();
        if (!DicionarioIniciado())
            IniciarDicionario();
        GanchosConexao().argumentos = [c = conexao] { return QStringList{c}; };
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
    }
    QString conexao;
    ui::RecordingPresenter presenter;
};

// Each save: load one of the documents, tag it with a number of this workstation's own, save.
// Printed: "GRAVADO <document> <tag>", "CONFLITO <document>", "SIMULTANEO <document>",
// "OCUPADO <document>", or "ERRO <document> <message>".
TEST_F(EstacaoFilha, GravaDocumentos)
{
    const QStringList documentos = qEnvironmentVariable("TESSELA_ESTACAO_DOCUMENTOS").split(u',');
    const int estacao = qEnvironmentVariableIntValue("TESSELA_ESTACAO_NUMERO");
    const int vezes = qEnvironmentVariableIntValue("TESSELA_ESTACAO_VEZES");
    const qint64 ms = qEnvironmentVariableIntValue("TESSELA_ESTACAO_MS");
    const int pausa = qEnvironmentVariableIntValue("TESSELA_ESTACAO_PAUSA_MS");
    auto e = Editor();
    QElapsedTimer relogio;
    relogio.start();
    // A loaded machine may spend the whole time on the first saves: each workstation makes a
    // few attempts whatever the clock says, so one that conflicted on all of them is a finding.
    const int minimo = vezes == 0 ? 3 : vezes;
    for (int n = 1; (vezes == 0 || n <= vezes) && (ms == 0 || n <= minimo || relogio.elapsed() < ms); ++n) {
        const int numint = documentos.at(int(QRandomGenerator::global()->bounded(documentos.size()))).toInt();
        const int etiqueta = estacao * 1000000 + n;
        QString mensagem;
        // what a refused save left on the screen is given up, as the operator does to reopen
        e->Interativo = false;
        e->DataSetsCancel();
        if (!Carregar(*e, numint)) {
            mensagem = QStringLiteral("não abriu: ") + presenter.texts().join(u' ');
        } else {
            Etiquetar(*e, etiqueta);
            mensagem = Gravar(*e);
        }
        QByteArray linha;
        if (mensagem.isEmpty())
            linha = "GRAVADO " + QByteArray::number(numint) + ' ' + QByteArray::number(etiqueta);
        else if (mensagem.contains(kConflito))
            linha = "CONFLITO " + QByteArray::number(numint);
        else if (mensagem.contains(kAoMesmoTempo))
            linha = "SIMULTANEO " + QByteArray::number(numint);
        else if (mensagem.contains(kOcupado))
            linha = "OCUPADO " + QByteArray::number(numint);
        else
            linha = "ERRO " + QByteArray::number(numint) + ' ' + mensagem.simplified().toUtf8();
        std::printf("%s\n", linha.constData());
        std::fflush(stdout);
        if (pausa > 0)
            QThread::msleep(ulong(pausa));
    }
}

// An entry of one item, ordered by the order item the parent names, saved once with the budget
// separation on. Printed: "PRONTA" just before the save, then "GRAVADO <number>" or "ERRO <message>".
TEST_F(EstacaoFilha, GravaEntradaDoOrcamento)
{
    const int itemDoPedido = qEnvironmentVariableIntValue("TESSELA_ESTACAO_ITEM_DO_PEDIDO");
    const double qtde = qEnvironmentVariable("TESSELA_ESTACAO_QTDE").toDouble();
    if (itemDoPedido <= 0)
        GTEST_SKIP() << "run by the budget test as a process of its own";
    DefinirPersonalizacaoCliente(31, true);
    auto e = std::make_unique<EntradaDoOrcamento>();
    Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(e->TabelaEdicao, "VALORLCTO", qtde);
    db::Dataset &itens = Conjunto(*e, "qryDocpagit");
    itens.append();
    Por(itens, "NUMREF", 7);
    Por(itens, "QTDE", qtde);
    Por(itens, "VALOR", 1.0);
    Por(itens, "Id_ItemPedidoIt", itemDoPedido);
    itens.post();
    std::printf("PRONTA\n");
    std::fflush(stdout);
    QString mensagem;
    int numero = 0;
    e->GravarRegistro(false, mensagem, &numero, true);
    if (mensagem.isEmpty())
        std::printf("GRAVADO %d\n", numero);
    else
        std::printf("ERRO %s\n", mensagem.simplified().toUtf8().constData());
    std::fflush(stdout);
}

// The kind-9 entry the parent names, loaded and saved again with automatic movements. Printed:
// "PRONTA" just before the save, then "GRAVADO" or "ERRO <message>".
TEST_F(EstacaoFilha, RegravaEntradaComTransferencia)
{
    const int entrada = qEnvironmentVariableIntValue("TESSELA_ESTACAO_ENTRADA");
    if (entrada <= 0)
        GTEST_SKIP() << "run by the transfer test as a process of its own";
    auto e = std::make_unique<EntradaComTransferencia>();
    e->Interativo = false;
    ASSERT_TRUE(Carregar(*e, entrada));
    Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Revista pela outra"));
    std::printf("PRONTA\n");
    std::fflush(stdout);
    const QString mensagem = Gravar(*e);
    if (mensagem.isEmpty())
        std::printf("GRAVADO\n");
    else
        std::printf("ERRO %s\n", mensagem.simplified().toUtf8().constData());
    std::fflush(stdout);
}

// The sale the parent names, loaded and saved again; its simple remittance shown after the commit
// is saved when the parent writes a line. Printed: "PRONTA" with the remittance open, then
// "REMESSA GRAVADA" or "REMESSA <message>", and "GRAVADO" or "ERRO <message>" for the sale.
TEST_F(EstacaoFilha, GravaVendaComRemessa)
{
    const int venda = qEnvironmentVariableIntValue("TESSELA_ESTACAO_VENDA");
    if (venda <= 0)
        GTEST_SKIP() << "run by the remittance test as a process of its own";
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *remessa = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!remessa)
            return 0;
        std::printf("PRONTA\n");
        std::fflush(stdout);
        std::string linha;
        std::getline(std::cin, linha);
        const QString m = Gravar(*remessa);
        std::printf("REMESSA %s\n", m.isEmpty() ? "GRAVADA" : m.simplified().toUtf8().constData());
        std::fflush(stdout);
        return 1;
    });
    auto e = Editor();
    e->Interativo = false;
    ASSERT_TRUE(Carregar(*e, venda));
    Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Revista pela outra"));
    const QString mensagem = Gravar(*e);
    if (mensagem.isEmpty())
        std::printf("GRAVADO\n");
    else
        std::printf("ERRO %s\n", mensagem.simplified().toUtf8().constData());
    std::fflush(stdout);
}

class Estacoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    std::unique_ptr<QProcess> Iniciar(int numero, const QList<int> &documentos, int vezes, qint64 ms, int pausa)
    {
        QStringList lista;
        for (int d : documentos)
            lista << QString::number(d);
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSELA_ESTACAO_CONEXAO"), GanchosConexao().argumentos().value(0));
        env.insert(QStringLiteral("TESSELA_ESTACAO_DOCUMENTOS"), lista.join(u','));
        env.insert(QStringLiteral("TESSELA_ESTACAO_NUMERO"), QString::number(numero));
        env.insert(QStringLiteral("TESSELA_ESTACAO_VEZES"), QString::number(vezes));
        env.insert(QStringLiteral("TESSELA_ESTACAO_MS"), QString::number(ms));
        env.insert(QStringLiteral("TESSELA_ESTACAO_PAUSA_MS"), QString::number(pausa));
        // A sharded run would give the station none of its one test to run.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=EstacaoFilha.GravaDocumentos"), QStringLiteral("--gtest_brief=1")});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    // The lines a workstation printed about its saves.
    static QList<QByteArray> Linhas(QProcess &p, qint64 esperaMs)
    {
        if (p.state() != QProcess::NotRunning) {
            EXPECT_TRUE(p.waitForFinished(int(esperaMs)));
        }
        const QByteArray saida = p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
        QList<QByteArray> out;
        for (const QByteArray &l : saida.split('\n'))
            if (l.startsWith("GRAVADO ") || l.startsWith("CONFLITO ") || l.startsWith("SIMULTANEO ") || l.startsWith("OCUPADO ")
                || l.startsWith("ERRO "))
                out << l;
        return out;
    }
};

// Another workstation saves the document ten times while this one reopens it again and again:
// each reopening shows the header, the items and the instalments of one and the same save.
TEST_F(Estacoes, ReabrirEnquantoOutraGravaMostraUmaVersao)
{
    const int numint = NovaVenda(5);
    ASSERT_GT(numint, 0) << presenter.texts().join(u'\n').toStdString();
    auto e = Editor();
    ASSERT_TRUE(Carregar(*e, numint));
    auto outra = Iniciar(1, {numint}, 10, 0, 30);
    int reaberturas = 0;
    std::set<int> vistas;
    while (outra->state() != QProcess::NotRunning || reaberturas == 0) {
        outra->waitForFinished(0);
        ASSERT_TRUE(Carregar(*e, numint));
        ++reaberturas;
        const QList<int> etiquetas = EtiquetasNaTela(*e);
        ASSERT_EQ(etiquetas.size(), 1 + 5 + 3);
        for (int t : etiquetas)
            ASSERT_EQ(t, etiquetas.first()) << "a header and rows of different saves, reopening " << reaberturas;
        vistas.insert(etiquetas.first());
    }
    const QList<QByteArray> linhas = Linhas(*outra, 60000);
    ASSERT_EQ(linhas.size(), 10);
    for (const QByteArray &l : linhas)
        EXPECT_TRUE(l.startsWith("GRAVADO ")) << l.toStdString();
    ASSERT_TRUE(Carregar(*e, numint));
    EXPECT_EQ(EtiquetasNaTela(*e), QList<int>(9, 1000010)) << "the last save, whole";
    std::printf("[ estações  ] %d reopenings saw %zu of the 11 versions\n", reaberturas, vistas.size());
}

// Eight workstations save four documents at once for a while (TESSELA_ESTACOES_SEGUNDOS, 3 s
// unless told): none is refused while the busy wait lasts, a save that would write over another's
// is refused as a conflict, and each document ends as the last save committed on it, whole.
TEST_F(Estacoes, OitoEstacoesGravandoAoMesmoTempo)
{
    const int segundos = qEnvironmentVariableIsSet("TESSELA_ESTACOES_SEGUNDOS") ? qEnvironmentVariableIntValue("TESSELA_ESTACOES_SEGUNDOS") : 3;
    QList<int> documentos;
    for (int i = 0; i < 4; ++i)
        documentos << NovaVenda(20);
    for (int d : documentos)
        ASSERT_GT(d, 0);
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int n = 1; n <= 8; ++n)
        estacoes.push_back(Iniciar(n, documentos, 0, qint64(segundos) * 1000, 0));
    int gravados = 0, conflitos = 0, simultaneos = 0, ocupados = 0, erros = 0;
    std::map<int, std::set<int>> etiquetasGravadas;
    for (auto &p : estacoes)
        for (const QByteArray &l : Linhas(*p, qint64(segundos) * 1000 + 120000)) {
            const QList<QByteArray> partes = l.split(' ');
            if (l.startsWith("GRAVADO ")) {
                ++gravados;
                etiquetasGravadas[partes.value(1).toInt()].insert(partes.value(2).toInt());
            } else if (l.startsWith("CONFLITO ")) {
                ++conflitos;
            } else if (l.startsWith("SIMULTANEO ")) {
                ++simultaneos;
            } else if (l.startsWith("OCUPADO ")) {
                ++ocupados;
            } else {
                ++erros;
                ADD_FAILURE() << l.toStdString();
            }
        }
    std::printf("[ estações  ] 8 workstations, %d s, %s: %d saves, %d conflicts (%d of them refused as saved at the same time), "
                "%d busy refusals, %d other errors\n",
                segundos, NoPostgres() ? "PostgreSQL" : "SQLite", gravados, conflitos + simultaneos, simultaneos, ocupados, erros);
    std::fflush(stdout);
    EXPECT_GT(gravados, 0);
    EXPECT_EQ(ocupados, 0);
    // each document is one save that was committed, its header and rows alike
    auto e = Editor();
    for (int d : documentos) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(Carregar(*e, d));
        const QList<int> etiquetas = EtiquetasNaTela(*e);
        ASSERT_EQ(etiquetas.size(), 1 + 20 + 3);
        for (int t : etiquetas)
            EXPECT_EQ(t, etiquetas.first());
        if (!etiquetasGravadas[d].empty()) {
            EXPECT_TRUE(etiquetasGravadas[d].count(etiquetas.first())) << "a version nobody committed: " << etiquetas.first();
            // the later of each workstation's saves on it wins over its own earlier ones
            const int estacao = etiquetas.first() / 1000000;
            int ultimaDaEstacao = 0;
            for (int t : etiquetasGravadas[d])
                if (t / 1000000 == estacao)
                    ultimaDaEstacao = std::max(ultimaDaEstacao, t);
            EXPECT_EQ(etiquetas.first(), ultimaDaEstacao);
        } else {
            EXPECT_EQ(etiquetas.first(), 0);
        }
    }
}

// Two workstations save entries of one budget item at once: the second waits for the first's
// commit and separates what the first left, so the budget ends as if they had saved in turn,
// never beyond its quantity.
TEST_F(Estacoes, DuasEntradasDoMesmoItemDoOrcamento)
{
    DefinirPersonalizacaoCliente(31, true);
    ModuloDados->Empresa.execute(QStringLiteral("insert into \"Orçamentoit\" (NUMORC, NUMREF, QTDE, QTDESeparada) values (900, 7, 10, 0)"));
    const int orcamento = Valor(QStringLiteral("max(Id_item) from \"Orçamentoit\"")).toInt();
    ModuloDados->Empresa.execute(QStringLiteral("insert into PEDIDO (NUMPED, DATAEMI, SITPED) values (900, '2026-05-01', 'A')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor, id_Orcam) values (900, 7, 12, 1, %1)").arg(orcamento));
    const int itemDoPedido = Valor(QStringLiteral("max(ID_ITEM) from Pedidoit")).toInt();

    QProcess outra;
    const auto iniciarOutra = [&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSELA_ESTACAO_CONEXAO"), GanchosConexao().argumentos().value(0));
        env.insert(QStringLiteral("TESSELA_ESTACAO_ITEM_DO_PEDIDO"), QString::number(itemDoPedido));
        env.insert(QStringLiteral("TESSELA_ESTACAO_QTDE"), QStringLiteral("6"));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        outra.setProcessEnvironment(env);
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoFilha.GravaEntradaDoOrcamento"), QStringLiteral("--gtest_brief=1")});
        return outra.waitForStarted();
    };
    const auto saidaDaOutra = [&] {
        EXPECT_TRUE(outra.waitForFinished(60000));
        const QByteArray saida = outra.readAllStandardOutput();
        EXPECT_EQ(outra.exitCode(), 0) << saida.toStdString() << outra.readAllStandardError().toStdString();
        return saida;
    };
    const QString onde = QStringLiteral(" from \"Orçamentoit\" where Id_item = %1").arg(orcamento);
    const auto separadas = [&] {
        return std::make_pair(Valor(QStringLiteral("QTDESeparada") + onde).toDouble(), Valor(QStringLiteral("UltQtdeSeparada") + onde).toDouble());
    };

    auto e = std::make_unique<EntradaDoOrcamento>();
    Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    Por(e->TabelaEdicao, "VALORLCTO", 6.0);
    db::Dataset &itens = Conjunto(*e, "qryDocpagit");
    itens.append();
    Por(itens, "NUMREF", 7);
    Por(itens, "QTDE", 6.0);
    Por(itens, "VALOR", 1.0);
    Por(itens, "Id_ItemPedidoIt", itemDoPedido);
    itens.post();
    // this save has separated its 6 and holds its transaction while the other starts its own
    e->AntesDoCommit = [&] {
        ASSERT_TRUE(iniciarOutra());
        QByteArray lida;
        while (!lida.contains("PRONTA\n") && outra.waitForReadyRead(60000))
            lida += outra.readAllStandardOutput();
        ASSERT_TRUE(lida.contains("PRONTA\n")) << lida.toStdString() << outra.readAllStandardError().toStdString();
        // long enough for the other save to reach the budget item
        QThread::msleep(700);
        EXPECT_EQ(outra.state(), QProcess::Running) << "the other save waits for this one";
    };
    QString mensagem;
    e->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QString());
    QByteArray saida = saidaDaOutra();
    if (NoPostgres() && saida.contains(kAoMesmoTempo.toUtf8())) {
        // a PostgreSQL server refuses the other save whole, as begun on what it read before this
        // one's commit; nothing of it stays, and saved again it separates what is left
        EXPECT_EQ(separadas(), std::make_pair(6.0, 6.0));
        EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAG")).toInt(), 1);
        ASSERT_TRUE(iniciarOutra());
        saida = saidaDaOutra();
    }
    EXPECT_TRUE(saida.contains("GRAVADO ")) << saida.toStdString();
    EXPECT_EQ(separadas(), std::make_pair(10.0, 4.0));
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCPAG")).toInt(), 2);
}


// Two workstations save one kind-9 entry again at once, both with automatic movements: the
// second waits for the first's commit and finds its items carried, so each branch gets one
// transfer.
TEST_F(Estacoes, DuasEstacoesRegravamUmaEntradaComTransferencia)
{
    for (const auto &[coluna, valor] : {std::pair{"DadosFiscaisEmCompraVenda", "Nenhum"}, std::pair{"DadosFiscaisEmCompra", "Nenhum"},
                                        std::pair{"UsarLocalPorItem", "S"}, std::pair{"ConsDirValor", "Valor"},
                                        std::pair{"MovimentacoesAutomaticas", "S"}})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, valor));
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP'), ('002', 'Campinas', 'SP'), ('003', 'Santos', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001'), ('010', 'Campinas', '002'), ('020', 'Santos', '003')\n"
        "insert into REF (Numref, Ident, Tipo) values (1, 'Parafuso', 'G'), (2, 'Porca', 'G')"));
    int numint = 0;
    {
        // saved at its own local: nothing to carry yet
        auto e = std::make_unique<EntradaComTransferencia>();
        e->Interativo = false;
        Por(e->TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        Por(e->TabelaEdicao, "DATENT", QDateTime(QDate(2026, 5, 11), QTime(9, 30)));
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Entrada"));
        for (int numref : {1, 2})
            e->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
                d.fieldByName(QStringLiteral("NUMREF")).setValue(numref);
                d.fieldByName(QStringLiteral("QTDE")).setValue(2);
                d.fieldByName(QStringLiteral("VALOR")).setValue(1.0);
            });
        QString mensagem;
        e->GravarRegistro(false, mensagem, &numint, true);
        ASSERT_EQ(mensagem, QString());
    }
    ASSERT_EQ(Valor(QStringLiteral("count(*) from DOCREC")).toInt(), 0);
    // the items are destined to the other branches afterwards
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAGIT set LOCALIT = case NUMREF when 1 then '010' else '020' end where NUMINT = %1").arg(numint));

    QProcess outra;
    const auto iniciarOutra = [&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSELA_ESTACAO_CONEXAO"), GanchosConexao().argumentos().value(0));
        env.insert(QStringLiteral("TESSELA_ESTACAO_ENTRADA"), QString::number(numint));
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        outra.setProcessEnvironment(env);
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoFilha.RegravaEntradaComTransferencia"), QStringLiteral("--gtest_brief=1")});
        return outra.waitForStarted();
    };
    const auto saidaDaOutra = [&] {
        EXPECT_TRUE(outra.waitForFinished(60000));
        const QByteArray saida = outra.readAllStandardOutput();
        EXPECT_EQ(outra.exitCode(), 0) << saida.toStdString() << outra.readAllStandardError().toStdString();
        return saida;
    };

    auto e = std::make_unique<EntradaComTransferencia>();
    e->Interativo = false;
    ASSERT_TRUE(Carregar(*e, numint));
    Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Revista"));
    // this save holds its transaction while the other loads the entry and starts its own
    bool iniciada = false;
    e->AntesDoCommit = [&] {
        if (std::exchange(iniciada, true))
            return;
        ASSERT_TRUE(iniciarOutra());
        QByteArray lida;
        while (!lida.contains("PRONTA\n") && outra.waitForReadyRead(60000))
            lida += outra.readAllStandardOutput();
        ASSERT_TRUE(lida.contains("PRONTA\n")) << lida.toStdString() << outra.readAllStandardError().toStdString();
        QThread::msleep(700);
    };
    EXPECT_EQ(Gravar(*e), QString());
    const QByteArray saida = saidaDaOutra();
    // whichever way the other ended (saved after this one, or refused as changed meanwhile),
    // each branch has one transfer with its one item
    EXPECT_TRUE(saida.contains("GRAVADO") || saida.contains("ERRO")) << saida.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCREC where DESTINO = '010'")).toInt(), 1) << saida.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCREC where DESTINO = '020'")).toInt(), 1) << saida.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("count(*) from DOCRECIT r inner join DOCPAGIT p on p.ID_ITEM = r.IEVinculado where p.NUMINT = %1").arg(numint))
                  .toInt(),
              2);
    for (const char *p : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra", "UsarLocalPorItem", "ConsDirValor", "MovimentacoesAutomaticas"})
        sf_teste::DefinirParametroDaEmpresa(p, nullptr);
}


// Two workstations save one sale marked "Gerar Remessa" at once, each shown the remittance the
// sale still lacks: the first remittance saved is the sale's one, the other's save is refused.
TEST_F(Estacoes, DuasEstacoesGravamAVendaComRemessa)
{
    for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (1, 'Cliente', 'SP')"));
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '001'), ('301', 'Remessas', '001')\n"
        "insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'CLI')\n"
        "insert into REF (Numref, Ident, Tipo) values (1, 'Kit', 'G'), (2, 'Peça', 'G')"));
    int mostradas = 0;
    std::function<int(TEdicaoDocFinanceiro &)> naRemessa = [](TEdicaoDocFinanceiro &) { return 0; };
    ui::ScopedModalRunner operador([&](QWidget *janela) {
        auto *remessa = qobject_cast<TEdicaoDocFinanceiro *>(janela);
        if (!remessa)
            return 0;
        ++mostradas;
        return naRemessa(*remessa);
    });
    int venda = 0;
    {
        // the first save's remittance was closed unsaved: the sale still has none
        auto e = Editor();
        e->Interativo = false;
        Por(e->TabelaEdicao, "LOCAL", QStringLiteral("001"));
        Por(e->TabelaEdicao, "CLIENTE", 1);
        Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Venda do kit"));
        Por(e->TabelaEdicao, "DATAEMI", QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        Por(e->TabelaEdicao, "GerarRemessa", QStringLiteral("S"));
        e->AlterarItemDoDocumento(true, [](db::Dataset &d) {
            d.fieldByName(QStringLiteral("NUMREF")).setValue(1);
            d.fieldByName(QStringLiteral("ProdutoAuxiliar")).setValue(2);
            d.fieldByName(QStringLiteral("QTDE")).setValue(3.0);
            d.fieldByName(QStringLiteral("VALOR")).setValue(0.335);
        });
        QString mensagem;
        e->GravarRegistro(false, mensagem, &venda, true);
        ASSERT_EQ(mensagem, QString());
    }
    ASSERT_EQ(mostradas, 1);
    const QString remessas = QStringLiteral("count(*) from DOCREC where VendaOrigem = %1").arg(venda);
    ASSERT_EQ(Valor(remessas).toInt(), 0);

    QProcess outra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESSELA_ESTACAO_CONEXAO"), GanchosConexao().argumentos().value(0));
    env.insert(QStringLiteral("TESSELA_ESTACAO_VENDA"), QString::number(venda));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    outra.setProcessEnvironment(env);
    QByteArray lida;
    QString propria;
    // with its own remittance open, this workstation waits until the other saved the sale and
    // shows its remittance too; then this one saves first, and the other after it
    naRemessa = [&](TEdicaoDocFinanceiro &remessa) {
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoFilha.GravaVendaComRemessa"), QStringLiteral("--gtest_brief=1")});
        EXPECT_TRUE(outra.waitForStarted());
        while (!lida.contains("PRONTA\n") && outra.waitForReadyRead(60000))
            lida += outra.readAllStandardOutput();
        EXPECT_TRUE(lida.contains("PRONTA\n")) << lida.toStdString() << outra.readAllStandardError().toStdString();
        propria = Gravar(remessa);
        outra.write("VAI\n");
        outra.closeWriteChannel();
        return 1;
    };
    auto e = Editor();
    e->Interativo = false;
    ASSERT_TRUE(Carregar(*e, venda));
    Por(e->TabelaEdicao, "HISTORICO", QStringLiteral("Revista"));
    EXPECT_EQ(Gravar(*e), QString());
    EXPECT_EQ(mostradas, 2);
    EXPECT_EQ(propria, QString());
    EXPECT_TRUE(outra.waitForFinished(60000));
    lida += outra.readAllStandardOutput();
    EXPECT_EQ(outra.exitCode(), 0) << lida.toStdString() << outra.readAllStandardError().toStdString();
    EXPECT_TRUE(lida.contains("GRAVADO\n")) << lida.toStdString();
    EXPECT_TRUE(lida.contains(QByteArray("REMESSA ") + QByteArray(sf::MensagemRemessaJaExiste))) << lida.toStdString();
    EXPECT_EQ(Valor(remessas).toInt(), 1);
    for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
        sf_teste::DefinirParametroDaEmpresa(coluna, nullptr);
}

}
