// The settlement service on a real company database: the rows, bank entries, payment forms and
// journal entries each way of settling writes, what a reversal gives back, and what two
// connections settling the same row leave.
#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Quitacao/Quitacao.h"
#include "Quitacao/RetornoDeCobranca.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class Quitacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        Exec("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N', UsarAutorizacaoPgto = 'N'");
        Exec("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA, DIASLIB, DIAUTIL) values (1, 'Banco Um', '1.1.02', 0, 'N')");
        // who settles, and who may allow surcharges above the limit
        Exec("insert into OPERADOR (Numero, NOME, SUSPENSO, PodeAutorizarAcrescimosAcimaDoPermitido) values (201, 'caixa', 'N', 'N'), "
             "(202, 'gerente', 'N', 'S'), (203, 'estagiario', 'N', 'N')");
        // the accounts the settlements post on, in a plan in force on their dates
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.02"), QStringLiteral("1.3.01"), QStringLiteral("1.3.02"),
                                           QStringLiteral("1.3.03"), QStringLiteral("3.1.01"), QStringLiteral("3.1.02"),
                                           QStringLiteral("3.9.01"), QStringLiteral("4.1.09"), QStringLiteral("4.9.01")});
    }

    db::Connection &Empresa() { return ModuloDados->Empresa; }

    int Exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[n, v] : valores)
            p.add(db::Param(QString::fromLatin1(n))).setValue(v);
        return Empresa().execute(sql, p);
    }
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The first row's columns joined by "/", a null as "-".
    QString Linha(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(sql);
        d.open();
        QStringList partes;
        if (!d.isEmpty())
            for (int i = 0; i < d.fieldCount(); ++i)
                partes << (d.field(i).value().isNull() ? QStringLiteral("-") : d.field(i).value().toString());
        return partes.join(u'/');
    }
    int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao)).toInt();
    }

    // A pending payable (or receivable) document of `valor`, due on `vencimento`.
    int Documento(double valor, const char *tabela = "DOCPAG", const QDate &vencimento = QDate(2026, 12, 18), int conta = 1)
    {
        Exec(QStringLiteral("insert into %1 (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO, CODCONTA) "
                            "values ('Comum', '001', '001', 'Documento de teste', :V, :V, :D, :D, 'P', :C)")
                 .arg(QString::fromLatin1(tabela)),
             {{"V", valor}, {"D", vencimento.startOfDay()}, {"C", QString::number(conta)}});
        return Valor(QStringLiteral("select max(NUMINT) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }
    int Parcela(int numint, double valor, const char *tabela = "DOCPAGVC")
    {
        Exec(QStringLiteral("insert into %1 (NUMINT, DATAVENC, VALOR, SITPGTO, CODDOC, Historico) values (:N, :D, :V, 'P', 'DP', 'Parcela')")
                 .arg(QString::fromLatin1(tabela)),
             {{"N", numint}, {"D", QDate(2026, 12, 18).startOfDay()}, {"V", valor}});
        return Valor(QStringLiteral("select max(Id) from %1").arg(QString::fromLatin1(tabela))).toInt();
    }

    TPedidoDeQuitacao Pedido(const QString &tabela, int chave)
    {
        TPedidoDeQuitacao p;
        p.Linha = {tabela, chave};
        p.Data = QDate(2026, 12, 18);
        p.ContaBancaria = 1;
        p.CodigoDocumentoBancario = QStringLiteral("CH");
        p.Operador = QStringLiteral("caixa");
        return p;
    }
    TResultadoDaQuitacao Quitar(const TPedidoDeQuitacao &p)
    {
        db::TransactionGuard t(Empresa());
        const TResultadoDaQuitacao r = QuitarDocumento(Empresa(), p);
        t.commit();
        return r;
    }
    void Estornar(const TChaveQuitacao &c)
    {
        db::TransactionGuard t(Empresa());
        EstornarQuitacao(Empresa(), c, QStringLiteral("caixa"));
        t.commit();
    }
    // The message of what `f` raised, empty when it ran through.
    template <typename F>
    QString Falha(F f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            return MensagemDaExcecao(e);
        }
        return {};
    }

    // A trigger that refuses `evento` ("INSERT", "UPDATE OF SITPGTO") on `tabela` for the rows
    // of `quando` (all when blank), on either engine; `PararDeFalhar` drops it.
    void Falhar(const QString &tabela, const QString &evento, const QString &quando = {})
    {
        QString condicao = quando.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(quando);
        tabelaQueFalha_ = tabela;
        if (NoPostgres()) {
            // The server keeps the names' case: they go quoted.
            static const QRegularExpression coluna(QStringLiteral("\\bNEW\\.(\\w+)"));
            condicao.replace(coluna, QStringLiteral("NEW.\"\\1\""));
            static const QRegularExpression colunaDoEvento(QStringLiteral("\\bOF (\\w+)"));
            QString eventoCitado = evento;
            eventoCitado.replace(colunaDoEvento, QStringLiteral("OF \"\\1\""));
            const QString nome = tabela.startsWith(u'"') ? tabela : u'"' + tabela + u'"';
            tabelaQueFalha_ = nome;
            Criar(QStringLiteral("CREATE OR REPLACE FUNCTION falha_provocada() RETURNS trigger LANGUAGE plpgsql AS "
                                 "$$ BEGIN RAISE EXCEPTION 'falha provocada'; END $$"));
            Criar(QStringLiteral("CREATE TRIGGER falha AFTER %1 ON %2 FOR EACH ROW%3 EXECUTE FUNCTION falha_provocada()").arg(eventoCitado, nome, condicao));
        } else {
            Criar(QStringLiteral("CREATE TRIGGER falha AFTER %1 ON %2%3 BEGIN SELECT RAISE(ABORT, 'falha provocada'); END").arg(evento, tabela, condicao));
        }
    }
    void PararDeFalhar()
    {
        Criar(NoPostgres() ? QStringLiteral("DROP TRIGGER falha ON %1").arg(tabelaQueFalha_) : QStringLiteral("DROP TRIGGER falha"));
    }
    QString tabelaQueFalha_;

    // Every row of the tables a settlement writes, as one fingerprint.
    QByteArray Estado()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *t : {"DOCPAG", "DOCPAGVC", "DOCPAGEV", "DOCPAGCC", "DOCREC", "DOCRECVC", "DOCRECEV", "DOCRECCC", "DIARIO", "diaevent",
                              "\"FormaDeQuitação\"", "LCBA2Hdr", "LCBA2", "QuitacaoAnterior"}) {
            db::Dataset d;
            d.setConnection(&Empresa());
            d.setSql(QStringLiteral("select * from %1").arg(QString::fromUtf8(t)));
            d.open();
            h.addData(QByteArray(t));
            // Rows in no particular order: an engine may return them moved after an update.
            QStringList linhas;
            for (d.first(); !d.eof(); d.next()) {
                QString linha;
                for (int i = 0; i < d.fieldCount(); ++i)
                    linha += d.field(i).fieldName() + u'=' + d.field(i).value().toString() + u';';
                linhas << linha;
            }
            linhas.sort();
            h.addData(linhas.join(u'\n').toUtf8());
        }
        return h.result();
    }

    // Each bank entry holds exactly what its settled rows paid.
    void ConferirLancamentos()
    {
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(QStringLiteral("select NUMLAN, VALOR from DIARIO"));
        d.open();
        for (d.first(); !d.eof(); d.next()) {
            const int n = d.field(0).value().toInt();
            const double soma = Valor(QStringLiteral("select coalesce((select sum(VALORPAGO) from DOCPAG where NUMLANBCO=%1),0) + "
                                                     "coalesce((select sum(VALORPAGO) from DOCPAGVC where NUMLANBCO=%1),0) + "
                                                     "coalesce((select sum(VALORPAGO) from DOCREC where NUMLANBCO=%1),0) + "
                                                     "coalesce((select sum(VALORPAGO) from DOCRECVC where NUMLANBCO=%1),0)")
                                          .arg(n))
                                    .toDouble();
            EXPECT_NEAR(d.field(1).value().toDouble(), soma, 0.001) << "lançamento " << n;
        }
    }
};

TEST_F(Quitacao, UmaLinhaGravaSituacaoLancamentoEFormas)
{
    struct Caso {
        const char *nome;
        const char *tabela;
        const char *lancarBco;
        int conta;
        double acrescimo, desconto, outros;
        std::vector<TFormaDeQuitacao> formas;
        const char *erro;       // the refusal, or nullptr
        double valorPago;
        int lancamentos;        // DIARIO rows written
        const char *dc;
    };
    const Caso casos[] = {
        {"com conta", "DOCPAG", "S", 1, 0, 0, 0, {}, nullptr, 100, 1, "S"},
        {"sem conta, lançamento opcional", "DOCPAG", "S", 0, 0, 0, 0, {}, nullptr, 100, 0, nullptr},
        {"sem lançamento bancário", "DOCPAG", "N", 1, 0, 0, 0, {}, nullptr, 100, 0, nullptr},
        {"sem conta, lançamento obrigatório", "DOCPAG", "O", 0, 0, 0, 0, {}, "A conta bancária movimentada deve ser informada", 0, 0, nullptr},
        {"acréscimo, desconto e outros", "DOCPAG", "S", 1, 10, 5, 2, {}, nullptr, 107, 1, "S"},
        {"duas formas", "DOCPAG", "S", 1, 0, 0, 0, {{"Dinheiro", 60}, {"Cheque", 40}}, nullptr, 100, 1, "S"},
        {"formas que não somam", "DOCPAG", "S", 1, 0, 0, 0, {{"Dinheiro", 60}, {"Cheque", 30}},
         "Valor pago não confere com total das formas de quitação que é de 90,00", 0, 0, nullptr},
        {"parcela a receber", "DOCRECVC", "S", 1, 0, 0, 0, {}, nullptr, 100, 1, "E"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(QStringLiteral("update PEMPRESA set LANCARBCO = '%1'").arg(QString::fromLatin1(c.lancarBco)));
        const QString tabela = QString::fromLatin1(c.tabela);
        const bool parcela = tabela.endsWith(u"VC");
        const int numint = Documento(parcela ? 300 : 100, tabela.startsWith(u"DOCREC") ? "DOCREC" : "DOCPAG");
        const int chave = parcela ? Parcela(numint, 100, c.tabela) : numint;
        const QString onde = QStringLiteral("%1 = %2").arg(parcela ? u"Id" : u"NUMINT").arg(chave);
        const int antes = Contar(QStringLiteral("DIARIO"));
        TPedidoDeQuitacao p = Pedido(tabela, chave);
        p.ContaBancaria = c.conta;
        p.Acrescimo = c.acrescimo;
        p.Desconto = c.desconto;
        p.Outros = c.outros;
        p.Formas = c.formas;
        const QByteArray estado = Estado();
        const QString erro = Falha([&] { Quitar(p); });
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
            EXPECT_EQ(Estado(), estado);
            continue;
        }
        ASSERT_EQ(erro, QString());
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from %1 where %2").arg(tabela, onde)).toString(), u"Q");
        EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from %1 where %2").arg(tabela, onde)).toDouble(), c.valorPago, 0.001);
        EXPECT_EQ(Contar(QStringLiteral("DIARIO")) - antes, c.lancamentos);
        const QVariant numlan = Valor(QStringLiteral("select NUMLANBCO from %1 where %2").arg(tabela, onde));
        if (c.lancamentos == 0) {
            EXPECT_TRUE(numlan.isNull());
            continue;
        }
        EXPECT_EQ(Valor(QStringLiteral("select D_C from DIARIO where NUMLAN = %1").arg(numlan.toInt())).toString(), QString::fromLatin1(c.dc));
        EXPECT_EQ(Contar(QStringLiteral("\"FormaDeQuitação\""), QStringLiteral("NUMLANBCO = %1").arg(numlan.toInt())), int(c.formas.size()));
    }
    ConferirLancamentos();
}

TEST_F(Quitacao, DuasConexoesNaMesmaLinhaUmaGravaAOutraRecusa)
{
    const int numint = Documento(100);
    db::Connection outra(QStringLiteral("outra"));
    outra.setConnectionString(Empresa().connectionString());
    outra.open();

    TPedidoDeQuitacao primeiro = Pedido(QStringLiteral("DOCPAG"), numint);
    Quitar(primeiro);
    const QByteArray estado = Estado();

    TPedidoDeQuitacao segundo = Pedido(QStringLiteral("DOCPAG"), numint);
    segundo.Data = QDate(2026, 12, 21);
    segundo.Acrescimo = 7;
    QString erro;
    {
        db::TransactionGuard t(outra);
        erro = Falha([&] { QuitarDocumento(outra, segundo); });
    }
    EXPECT_EQ(erro, u"Documento não está mais pendente, portanto não pode ser quitado, é recomendável executar nova pesquisa");
    EXPECT_EQ(Estado(), estado);
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 1);

    // The reversal alike: the first takes the row back, the second finds nothing to reverse.
    Estornar({QStringLiteral("DOCPAG"), numint});
    const QByteArray estornado = Estado();
    {
        db::TransactionGuard t(outra);
        erro = Falha([&] { EstornarQuitacao(outra, {QStringLiteral("DOCPAG"), numint}); });
    }
    EXPECT_EQ(erro, QStringLiteral("Documento com número interno %1 não está mais registrado como quitado, favor refazer pesquisa").arg(numint));
    EXPECT_EQ(Estado(), estornado);
}

// Two stations settling one row at once on the server, several times: the second (a process of
// its own, the child test below) read the row pending before the first committed and waits on
// its lock; once the first commits, it is always told the row is no longer pending, never the
// server's retry message nor a duplicate key of what the first kept.
TEST_F(Quitacao, DuasEstacoesAoMesmoTempoAPerdedoraRecebeAMensagemClara)
{
    if (!NoPostgres())
        GTEST_SKIP() << "a writer waits on another's row lock on the server only";
    constexpr int kRodadas = 4;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        SCOPED_TRACE(rodada);
        const int numint = Documento(100);
        db::TransactionGuard primeira(Empresa());
        QuitarDocumento(Empresa(), Pedido(QStringLiteral("DOCPAG"), numint));

        QProcess segunda;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TESSELA_QUITACAO_CONEXAO"), Empresa().connectionString());
        ambiente.insert(QStringLiteral("TESSELA_QUITACAO_NUMINT"), QString::number(numint));
        segunda.setProcessEnvironment(ambiente);
        segunda.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoDaQuitacao.DISABLED_QuitarNaOutraEstacao"),
                                                                QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(segunda.waitForStarted());
        // the second waits on the first's lock before the first commits
        const QString esperando = QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = current_database()");
        bool esperou = false;
        for (int i = 0; i < 3000 && !esperou && segunda.state() == QProcess::Running; ++i) {
            // the statistics a transaction reads stay as first read until cleared
            Empresa().session().queryNative(Empresa(), QStringLiteral("select pg_stat_clear_snapshot()"), {});
            esperou = Empresa().session().queryNative(Empresa(), esperando, {}).rows.at(0).at(0).toInt() > 0;
            if (!esperou)
                segunda.waitForFinished(10);
        }
        EXPECT_TRUE(esperou) << segunda.readAllStandardOutput().toStdString();
        primeira.commit();
        ASSERT_TRUE(segunda.waitForFinished(60000));
        const QString saida = QString::fromUtf8(segunda.readAllStandardOutput());
        EXPECT_TRUE(saida.contains(QString::fromUtf8("recusa: Documento não está mais pendente, portanto não pode ser quitado, é recomendável "
                                                     "executar nova pesquisa\n")))
            << saida.toStdString();
        EXPECT_EQ(Contar(QStringLiteral("DIARIO")), rodada + 1);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from QuitacaoAnterior where Chave = %1").arg(numint)).toInt(), 1);
    }
}

// The second station of the race above, on its own connection to the company.
TEST(EstacaoDaQuitacao, DISABLED_QuitarNaOutraEstacao)
{
    const QString conexao = qEnvironmentVariable("TESSELA_QUITACAO_CONEXAO");
    if (conexao.isEmpty())
        GTEST_SKIP();
    db::Connection outra(QStringLiteral("outra"));
    outra.setConnectionString(conexao);
    outra.open();
    TPedidoDeQuitacao p;
    p.Linha = {QStringLiteral("DOCPAG"), qEnvironmentVariable("TESSELA_QUITACAO_NUMINT").toInt()};
    p.Data = QDate(2026, 12, 18);
    p.ContaBancaria = 1;
    p.CodigoDocumentoBancario = QStringLiteral("CH");
    p.Operador = QStringLiteral("outro caixa");
    QString recusa;
    try {
        db::TransactionGuard t(outra);
        QuitarDocumento(outra, p);
        t.commit();
    } catch (const std::exception &e) {
        recusa = MensagemDaExcecao(e);
    }
    std::printf("recusa: %s\n", recusa.toUtf8().constData());
    std::fflush(stdout);
}

// Two stations settling two instalments of one document at once, each a process of its own on
// its own connection, with accounting obligatory: both settle, each instalment has an entry of
// its own, the numbers differ and each entry holds only its own balanced lines.
TEST_F(Quitacao, DuasEstacoesQuitamDuasParcelasCadaUmaComSeuLancamento)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'O'");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    const int numint = Documento(200);
    Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 200)").arg(numint));
    const int parcelas[2] = {Parcela(numint, 120), Parcela(numint, 80)};
    const double valores[2] = {120, 80};
    const QString largada = tmp.caminho(QStringLiteral("largada"));
    QProcess estacoes[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TESSELA_QUITACAO_CONEXAO"), Empresa().connectionString());
        ambiente.insert(QStringLiteral("TESSELA_QUITACAO_PARCELA"), QString::number(parcelas[i]));
        ambiente.insert(QStringLiteral("TESSELA_QUITACAO_LARGADA"), largada);
        estacoes[i].setProcessEnvironment(ambiente);
        estacoes[i].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=EstacaoDaQuitacao.DISABLED_QuitarParcelaNaOutraEstacao"),
                           QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(estacoes[i].waitForStarted());
    }
    // Both connected before either starts: then they settle at once.
    QString saidas[2];
    for (int i = 0; i < 2; ++i) {
        while (!saidas[i].contains(u"pronta\n") && estacoes[i].state() == QProcess::Running)
            if (estacoes[i].waitForReadyRead(60000))
                saidas[i] += QString::fromUtf8(estacoes[i].readAllStandardOutput());
        ASSERT_TRUE(saidas[i].contains(u"pronta\n")) << saidas[i].toStdString() << estacoes[i].readAllStandardError().toStdString();
    }
    {
        QFile f(largada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    int numeros[2] = {0, 0};
    static const QRegularExpression lancamento(QStringLiteral("lancamento: (\\d+)\n"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(estacoes[i].waitForFinished(120000));
        saidas[i] += QString::fromUtf8(estacoes[i].readAllStandardOutput());
        const QRegularExpressionMatch m = lancamento.match(saidas[i]);
        ASSERT_TRUE(m.hasMatch()) << saidas[i].toStdString();
        numeros[i] = m.captured(1).toInt();
    }
    EXPECT_GT(numeros[0], 0);
    EXPECT_GT(numeros[1], 0);
    EXPECT_NE(numeros[0], numeros[1]);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr"), QStringLiteral("ChaveDocpag = %1").arg(numint)), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Valor(QStringLiteral("select NUMLCT from LCBA2Hdr where ChaveDocpagvc = %1").arg(parcelas[i])).toInt(), numeros[i]);
        for (const char *lado : {"D", "C"})
            EXPECT_NEAR(Valor(QStringLiteral("select sum(A02_VALOR) from LCBA2 where A02_NUMLCT = %1 and A02_D_C = '%2'")
                                  .arg(numeros[i])
                                  .arg(QString::fromLatin1(lado)))
                            .toDouble(),
                        valores[i], 0.001)
                << lado;
        EXPECT_EQ(Linha(QStringLiteral("select min(NUMPLC), max(NUMPLC) from LCBA2 where A02_NUMLCT = %1").arg(numeros[i])), u"1/1");
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAGVC where Id = %1").arg(parcelas[i])).toString(), u"Q");
    }
    EXPECT_EQ(Contar(QStringLiteral("LCBA2"), QStringLiteral("A02_NUMLCT not in (select NUMLCT from LCBA2Hdr)")), 0);
}

// A station of the settlement above: its own data module on the company, waiting for the start.
TEST(EstacaoDaQuitacao, DISABLED_QuitarParcelaNaOutraEstacao)
{
    const QString conexao = qEnvironmentVariable("TESSELA_QUITACAO_CONEXAO");
    if (conexao.isEmpty())
        GTEST_SKIP();
    ui::RecordingPresenter presenter;
    db::sqlite::registerProvider();
    db::postgres::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
    ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    std::printf("pronta\n");
    std::fflush(stdout);
    const QString largada = qEnvironmentVariable("TESSELA_QUITACAO_LARGADA");
    while (!QFile::exists(largada))
        QThread::msleep(2);
    TPedidoDeQuitacao p;
    p.Linha = {QStringLiteral("DOCPAGVC"), qEnvironmentVariable("TESSELA_QUITACAO_PARCELA").toInt()};
    p.Data = QDate(2026, 12, 18);
    p.ContaBancaria = 1;
    p.CodigoDocumentoBancario = QStringLiteral("CH");
    p.Operador = QStringLiteral("caixa");
    try {
        db::TransactionGuard t(ModuloDados->Empresa);
        const TResultadoDaQuitacao r = QuitarDocumento(ModuloDados->Empresa, p);
        t.commit();
        std::printf("lancamento: %d\n", r.LancamentoContabil);
    } catch (const std::exception &e) {
        std::printf("recusa: %s\n", MensagemDaExcecao(e).toUtf8().constData());
    }
    std::fflush(stdout);
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = nullptr;
}

TEST_F(Quitacao, FalhaNoMeioNaoDeixaNada)
{
    // With accounting on, a journal line, a payment form or the row's own status change that the
    // database refuses takes every write of the settlement with it.
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    struct Caso {
        const char *nome;
        const char *tabela;
        const char *quando;
    };
    const Caso casos[] = {
        {"no lançamento contábil", "LCBA2", ""},
        {"na última forma", "\"FormaDeQuitação\"", "NEW.Forma = 'Cheque'"},
        {"no lançamento bancário", "DIARIO", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int numint = Documento(100);
        Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 100)").arg(numint));
        Falhar(QString::fromUtf8(c.tabela), QStringLiteral("INSERT"), QString::fromUtf8(c.quando));
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), numint);
        p.Formas = {{QStringLiteral("Dinheiro"), 60}, {QStringLiteral("Cheque"), 40}};
        const QByteArray estado = Estado();
        EXPECT_NE(Falha([&] { Quitar(p); }), QString());
        EXPECT_EQ(Estado(), estado);
        PararDeFalhar();
    }
}

TEST_F(Quitacao, QuitarEEstornarDevolvemTudo)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'S', CtbAcrescimosPG = '3.9.01', CtbDescontosPG = '4.9.01'");
    Exec("update PARFN set UsarLimiteMaximoDeAcrescimos = 'S', LimTolMaximoDeAcrescimos = 5000, PercentualMximoaDeAcrescimos = 2");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.02', 'Fretes', '3.1.02')");
    const int numint = Documento(1000);
    Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 700)").arg(numint));
    Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.02', 300)").arg(numint));
    const int numintParcelado = Documento(300);
    const int parcela = Parcela(numintParcelado, 150);
    const QByteArray estado = Estado();

    TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), numint);
    p.Acrescimo = 40;  // above 2 % of 1,000.00, so allowed by someone else
    p.Desconto = 10;
    p.AutorizadorAcrescimos = QStringLiteral("gerente");
    p.Formas = {{QStringLiteral("Dinheiro"), 500}, {QStringLiteral("Cheque"), 530}};
    const TResultadoDaQuitacao r = Quitar(p);
    EXPECT_NEAR(r.ValorPago, 1030, 0.001);
    ASSERT_GT(r.LancamentoContabil, 0);
    // The journal entry balances: the categories take the value, the bank what was paid.
    EXPECT_NEAR(Valor(QStringLiteral("select sum(A02_VALOR) from LCBA2 where A02_NUMLCT = %1 and A02_D_C = 'D'").arg(r.LancamentoContabil)).toDouble(), 1040, 0.001);
    EXPECT_NEAR(Valor(QStringLiteral("select sum(A02_VALOR) from LCBA2 where A02_NUMLCT = %1 and A02_D_C = 'C'").arg(r.LancamentoContabil)).toDouble(), 1040, 0.001);
    EXPECT_NEAR(Valor(QStringLiteral("select A02_VALOR from LCBA2 where A02_NUMLCT = %1 and A02_CODCTA = '1.1.02'").arg(r.LancamentoContabil)).toDouble(), 1030, 0.001);
    EXPECT_EQ(Valor(QStringLiteral("select AutorizadorAcrescimos from DOCPAG where NUMINT = %1").arg(numint)).toString(), u"gerente");

    TPedidoDeQuitacao q = Pedido(QStringLiteral("DOCPAGVC"), parcela);
    Quitar(q);
    ConferirLancamentos();
    Estornar({QStringLiteral("DOCPAGVC"), parcela});
    Estornar({QStringLiteral("DOCPAG"), numint});
    EXPECT_EQ(Estado(), estado);
}

TEST_F(Quitacao, EstornoDeUmaLinhaDoLancamentoUnicoSoReduzOLancamento)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    std::vector<TPedidoDeQuitacao> pedidos;
    std::vector<int> numints;
    for (double v : {100.0, 50.0, 25.0}) {
        numints.push_back(Documento(v));
        Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', %2)").arg(numints.back()).arg(v));
        pedidos.push_back(Pedido(QStringLiteral("DOCPAG"), numints.back()));
    }
    pedidos.front().Formas = {{QStringLiteral("Dinheiro"), 100}};
    TResultadoDaQuitacao r;
    {
        db::TransactionGuard t(Empresa());
        r = QuitarComLancamentoUnico(Empresa(), pedidos);
        t.commit();
    }
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 1);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(r.Lancamento)).toDouble(), 175, 0.001);
    const auto fora = [&](int numint) {
        return Linha(QStringLiteral("select SITPGTO, NUMLANBCO, VALORPAGO from DOCPAG where NUMINT = %1").arg(numint));
    };
    const QString primeiro = fora(numints[0]), terceiro = fora(numints[2]);
    const int cabecalhos = Contar(QStringLiteral("LCBA2Hdr"));

    // The entry's categories stay while other rows hold it, and go with the entry itself.
    Exec(QStringLiteral("insert into diaevent (NUMLAN, CONTAEV, VALOR, VALEVE) values (%1, '1.01', 175, 175)").arg(r.Lancamento));
    Estornar({QStringLiteral("DOCPAG"), numints[1]});
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(r.Lancamento)).toDouble(), 125, 0.001);
    EXPECT_EQ(Contar(QStringLiteral("diaevent"), QStringLiteral("NUMLAN = %1").arg(r.Lancamento)), 1);
    EXPECT_EQ(fora(numints[0]), primeiro);
    EXPECT_EQ(fora(numints[2]), terceiro);
    EXPECT_EQ(Contar(QStringLiteral("\"FormaDeQuitação\"")), 1);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr")), cabecalhos - 1);
    EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr"), QStringLiteral("ChaveDocpag = %1").arg(numints[1])), 0);
    ConferirLancamentos();
    Estornar({QStringLiteral("DOCPAG"), numints[0]});
    Estornar({QStringLiteral("DOCPAG"), numints[2]});
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 0);
    EXPECT_EQ(Contar(QStringLiteral("diaevent")), 0);
    EXPECT_EQ(Contar(QStringLiteral("\"FormaDeQuitação\"")), 0);
}

TEST_F(Quitacao, EstornoRecusaLancamentoConciliadoEAdiantamentoUsado)
{
    const int numint = Documento(100);
    const TResultadoDaQuitacao r = Quitar(Pedido(QStringLiteral("DOCPAG"), numint));
    Exec(QStringLiteral("update DIARIO set TICADO = 'S' where NUMLAN = %1").arg(r.Lancamento));
    const QByteArray estado = Estado();
    EXPECT_EQ(Falha([&] { Estornar({QStringLiteral("DOCPAG"), numint}); }), QStringLiteral("Lançamento bancário nº %1 está conciliado").arg(r.Lancamento));
    EXPECT_EQ(Estado(), estado);

    const int adiantamento = Documento(80);
    Exec(QStringLiteral("update DOCPAG set Tipo = 'Adiantamento' where NUMINT = %1").arg(adiantamento));
    Quitar(Pedido(QStringLiteral("DOCPAG"), adiantamento));
    const int outro = Documento(200);
    Exec(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, SITPGTO, NUMADT) values (%1, 80, 'A', %2)").arg(outro).arg(adiantamento));
    const QByteArray comUso = Estado();
    EXPECT_EQ(Falha([&] { Estornar({QStringLiteral("DOCPAG"), adiantamento}); }), QStringLiteral("Adiantamento nº interno %1 já foi utilizado").arg(adiantamento));
    EXPECT_EQ(Estado(), comUso);
}

TEST_F(Quitacao, RecusasAntesDeGravar)
{
    struct Caso {
        const char *nome;
        QString preparo; // statements run first, "%1" the document's NUMINT
        double acrescimo, desconto, outros;
        const char *autorizador;
        const char *erro; // nullptr: settled
    };
    // the limit: 2 % of 1.000,00, or 1 %; what the manager allowed before; the operator's own right
    const QString p2 = QStringLiteral("update PARFN set UsarLimiteMaximoDeAcrescimos='S', LimTolMaximoDeAcrescimos=5000, PercentualMximoaDeAcrescimos=2;");
    const QString p1 = QStringLiteral("update PARFN set UsarLimiteMaximoDeAcrescimos='S', LimTolMaximoDeAcrescimos=5000, PercentualMximoaDeAcrescimos=1;");
    const QString a10 = QStringLiteral("update DOCPAG set AutorizadorAcrescimos='gerente', ACRESCIMOAAutorizar=10 where NUMINT=%1;");
    const QString a30 = QStringLiteral("update DOCPAG set AutorizadorAcrescimos='gerente', ACRESCIMOAAutorizar=30 where NUMINT=%1;");
    const QString pode = QStringLiteral("update OPERADOR set PodeAutorizarAcrescimosAcimaDoPermitido='S' where NOME='caixa';");
    const Caso casos[] = {
        {"2 % de 1.000,00 é 20,00", p2, 20, 0, 0, nullptr, nullptr},
        {"20,01 pede autorizador", p2, 20.01, 0, 0, nullptr, "Valor dos acréscimos/descontos supera o limite permitido e precisa de um autorizador"},
        {"acréscimo e desconto não se anulam", p2, 30, 30, 0, nullptr, "Valor dos acréscimos/descontos supera o limite permitido e precisa de um autorizador"},
        {"o próprio operador não autoriza", p2, 30, 30, 0, "CAIXA", "O autorizador deve ser outro operador"},
        {"outro operador autoriza", p2, 30, 30, 0, "gerente", nullptr},
        {"autorizador sem o direito", p2, 30, 30, 0, "estagiario",
         "O autorizador estagiario não tem permissão para autorizar acréscimos e descontos acima do limite"},
        {"autorizador que não existe", p2, 30, 30, 0, "ninguem",
         "O autorizador ninguem não tem permissão para autorizar acréscimos e descontos acima do limite"},
        {"o operador com o direito não precisa de outro", p2 + pode, 30, 30, 0, nullptr, nullptr},
        // with the limit off nothing is held, also past what was authorised
        {"sem limite, acima do já autorizado", a10, 15, 0, 0, nullptr, nullptr},
        // within the limit neither
        {"dentro do limite, acima do já autorizado", p2 + a10, 15, 0, 0, nullptr, nullptr},
        {"acima do limite e do já autorizado", p1 + a10, 15, 0, 0, nullptr, "Valor dos acréscimos/descontos supera o valor previamente autorizado"},
        {"autorizado A 30, A 30", p2 + a30, 30, 0, 0, nullptr, nullptr},
        {"autorizado A 30, A 60 + D 30", p2 + a30, 60, 30, 0, nullptr, "Valor dos acréscimos/descontos supera o valor previamente autorizado"},
        {"autorizado A 30, novo autorizador para A 60 + D 30", p2 + a30, 60, 30, 0, "gerente", nullptr},
        {"autorizado A 30, o operador com o direito para A 60 + D 30", p2 + a30 + pode, 60, 30, 0, nullptr, nullptr},
        {"sem autorização para pagamento", QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto='S'"), 0, 0, 0, nullptr, "Documento não está autorizado para pagamento"},
        {"autorizado para pagamento", QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto='S'; update DOCPAG set SITAUTQUI='S' where NUMINT=%1"), 0, 0, 0, nullptr, nullptr},
        {"parcela de documento com retenção", QStringLiteral("update DOCPAG set PISRetido=6.5, VALORLCTO=2000 where NUMINT=%1"), 0, 0, 0, nullptr,
         "Parcela de documento com retenção de tributos federais só pode ser quitada pelo valor total do documento"},
        {"documento inteiro com retenção", QStringLiteral("update DOCPAG set PISRetido=6.5 where NUMINT=%1"), 0, 0, 0, nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("update PARFN set UsarLimiteMaximoDeAcrescimos='N'");
        Exec("update PEMPRESA set UsarAutorizacaoPgto='N'");
        Exec("update OPERADOR set PodeAutorizarAcrescimosAcimaDoPermitido='N' where NOME='caixa'");
        const int numint = Documento(1000);
        for (const QString &s : QString(c.preparo).replace(QStringLiteral("%1"), QString::number(numint)).split(u';', Qt::SkipEmptyParts))
            Exec(s);
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), numint);
        p.Acrescimo = c.acrescimo;
        p.Desconto = c.desconto;
        p.Outros = c.outros;
        p.AutorizadorAcrescimos = QString::fromLatin1(c.autorizador ? c.autorizador : "");
        const QByteArray estado = Estado();
        const QString erro = Falha([&] { Quitar(p); });
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
            EXPECT_EQ(Estado(), estado);
        } else {
            EXPECT_EQ(erro, QString());
        }
    }
}

// Under payment authorisation a payable is paid only when its settlement is authorised, a
// document of an invoice only when every destination of the invoice is; under instalment
// authorisation each row needs its own mark.
TEST_F(Quitacao, PagamentoSoDoQueFoiAutorizado)
{
    struct Caso {
        const char *nome;
        const char *parametros; // PEMPRESA's two switches
        bool parcela;
        const char *preparo;    // "%1" the document's NUMINT, "%2" the instalment's Id
        bool quita;
    };
    const Caso casos[] = {
        {"sem autorização em uso", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='N'", false, "", true},
        {"quitação não autorizada", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false, "", false},
        {"quitação autorizada", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false, "update DOCPAG set SITAUTQUI='S' where NUMINT=%1", true},
        {"parcela do documento autorizado", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", true, "update DOCPAG set SITAUTQUI='S' where NUMINT=%1",
         true},
        {"fatura com um destino não autorizado", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false,
         "update DOCPAG set FATURA=77, SITAUTQUI='S' where NUMINT=%1; insert into DOCPAGOF (NUMINT, FATURA, SITAUTQUI) values (%1, 77, 'S'); "
         "insert into DOCPAG (Tipo, VALOR, SITPGTO) values ('Comum', 1, 'T'); "
         "insert into DOCPAGOF (NUMINT, FATURA, SITAUTQUI) values ((select max(NUMINT) from DOCPAG), 77, 'N')",
         false},
        {"fatura com todos os destinos autorizados", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false,
         "update DOCPAG set FATURA=78 where NUMINT=%1; insert into DOCPAGOF (NUMINT, FATURA, SITAUTQUI) values (%1, 78, 'S')", true},
        {"fatura sem destinos", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='N'", false, "update DOCPAG set FATURA=79, SITAUTQUI='S' where NUMINT=%1",
         false},
        {"documento sem autorização de parcela", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='S'", false, "", false},
        {"documento com autorização de parcela", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='S'", false, "update DOCPAG set SITAUT='S' where NUMINT=%1",
         true},
        {"só o documento autorizado, não a parcela", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='S'", true,
         "update DOCPAG set SITAUT='S' where NUMINT=%1", false},
        {"parcela autorizada", "UsarAutorizacaoPgto='N', UsarAutorizacaoParcelas='S'", true, "update DOCPAGVC set SITAUT='S' where Id=%2", true},
        {"as duas exigidas, só uma dada", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='S'", true, "update DOCPAGVC set SITAUT='S' where Id=%2", false},
        {"as duas dadas", "UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='S'", true,
         "update DOCPAGVC set SITAUT='S' where Id=%2; update DOCPAG set SITAUTQUI='S' where NUMINT=%1", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(QStringLiteral("update PEMPRESA set %1").arg(QString::fromLatin1(c.parametros)));
        const int numint = Documento(c.parcela ? 300 : 100);
        const int id = c.parcela ? Parcela(numint, 100) : 0;
        QString preparo = QString::fromUtf8(c.preparo);
        preparo.replace(QStringLiteral("%1"), QString::number(numint)).replace(QStringLiteral("%2"), QString::number(id));
        for (const QString &sql : preparo.split(u';', Qt::SkipEmptyParts))
            Exec(sql);
        const TChaveQuitacao chave{c.parcela ? QStringLiteral("DOCPAGVC") : QStringLiteral("DOCPAG"), c.parcela ? id : numint};
        EXPECT_EQ(PagamentoAutorizado(Empresa(), LerParametrosDaQuitacao(Empresa()), chave), c.quita);
        const QByteArray estado = Estado();
        const QString erro = Falha([&] { Quitar(Pedido(chave.Tabela, chave.Chave)); });
        if (c.quita) {
            EXPECT_EQ(erro, QString());
        } else {
            EXPECT_EQ(erro, QStringLiteral("Documento não está autorizado para pagamento"));
            EXPECT_EQ(Estado(), estado);
        }
    }
    // Receivables are never held by it.
    Exec("update PEMPRESA set UsarAutorizacaoPgto='S', UsarAutorizacaoParcelas='S'");
    EXPECT_TRUE(PagamentoAutorizado(Empresa(), LerParametrosDaQuitacao(Empresa()), {QStringLiteral("DOCREC"), Documento(50, "DOCREC")}));
}

TEST_F(Quitacao, QuitacaoAutomaticaUmaTransacaoPorLinha)
{
    std::vector<int> numints;
    for (double v : {100.0, 50.0, 25.0})
        numints.push_back(Documento(v));
    TPedidoDeQuitacaoAutomatica run;
    for (int n : numints)
        run.Linhas.push_back({QStringLiteral("DOCPAG"), n});
    run.DataUnica = QDate(2026, 12, 18);
    run.Conta = 1;
    run.CodigoDocumentoBancario = QStringLiteral("CH");
    run.LancamentoUnico = true;
    const TResultadoAutomatico r = QuitarAutomaticamente(Empresa(), run);
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Quitados, 3);
    EXPECT_EQ(r.Lancamentos, 1);
    EXPECT_NEAR(r.ValorTotal, 175, 0.001);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(r.LancamentoUnico)).toDouble(), 175, 0.001);
    ConferirLancamentos();

    // A failure at the third of five stops there; the two before it stay with their share.
    std::vector<int> cinco;
    for (double v : {10.0, 20.0, 30.0, 40.0, 50.0})
        cinco.push_back(Documento(v));
    Falhar(QStringLiteral("DOCPAG"), QStringLiteral("UPDATE OF SITPGTO"), QStringLiteral("NEW.NUMINT = %1").arg(cinco[2]));
    run.Linhas.clear();
    for (int n : cinco)
        run.Linhas.push_back({QStringLiteral("DOCPAG"), n});
    const TResultadoAutomatico f = QuitarAutomaticamente(Empresa(), run);
    EXPECT_NE(f.Erro, QString());
    EXPECT_EQ(f.Quitados, 2);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(f.LancamentoUnico)).toDouble(), 30, 0.001);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG"), QStringLiteral("SITPGTO = 'P' and NUMINT >= %1").arg(cinco[2])), 3);
    ConferirLancamentos();

    // A row someone settled since it was listed is passed over and told.
    PararDeFalhar();
    const TResultadoAutomatico resto = QuitarAutomaticamente(Empresa(), run);
    EXPECT_EQ(resto.Quitados, 3);
    EXPECT_TRUE(resto.HouveNaoPendente);
    ConferirLancamentos();
}

// A run keeps its reads' statements open from row to row: each row is still read as it stands
// at its turn, whatever the rows before it were (another table, none found, changed since the
// run began), and the whole run keeps the settings it began with.
TEST_F(Quitacao, QuitacaoAutomaticaLeCadaLinhaNaSuaVez)
{
    const int inteiro = Documento(100);
    const int comParcela = Documento(300);
    const int parcela = Parcela(comParcela, 70);
    const int apagado = Documento(40), quitadoPorOutro = Documento(50), mudado = Documento(60), depois = Documento(80);
    TPedidoDeQuitacaoAutomatica run;
    run.Linhas = {{QStringLiteral("DOCPAG"), inteiro},         {QStringLiteral("DOCPAGVC"), parcela},
                  {QStringLiteral("DOCPAG"), apagado},         {QStringLiteral("DOCPAG"), quitadoPorOutro},
                  {QStringLiteral("DOCPAG"), mudado},          {QStringLiteral("DOCPAG"), depois}};
    run.DataUnica = QDate(2026, 12, 18);
    run.Conta = 1;
    run.CodigoDocumentoBancario = QStringLiteral("CH");
    run.Operador = QStringLiteral("caixa");
    // what another station does while the run goes on, before each row's turn
    const TResultadoAutomatico r = QuitarAutomaticamente(Empresa(), run, [&](int i, int) {
        if (i == 2)
            Exec(QStringLiteral("delete from DOCPAG where NUMINT = %1").arg(apagado));
        if (i == 3)
            Exec(QStringLiteral("update DOCPAG set SITPGTO = 'Q' where NUMINT = %1").arg(quitadoPorOutro));
        if (i == 4) {
            Exec(QStringLiteral("update DOCPAG set VALOR = 65 where NUMINT = %1").arg(mudado));
            Exec("update PEMPRESA set LANCARBCO = 'N'");
        }
        return true;
    });
    EXPECT_EQ(r.Erro, QString());
    EXPECT_EQ(r.Quitados, 4);
    EXPECT_TRUE(r.HouveNaoPendente);
    EXPECT_NEAR(r.ValorTotal, 100 + 70 + 65 + 80, 0.001);
    EXPECT_EQ(r.Lancamentos, 4);
    const auto pago = [&](const char *tabela, const char *chave, int k) {
        return Linha(QStringLiteral("select SITPGTO, VALORPAGO from %1 where %2 = %3").arg(QLatin1String(tabela), QLatin1String(chave)).arg(k));
    };
    EXPECT_EQ(pago("DOCPAG", "NUMINT", inteiro), u"Q/100");
    EXPECT_EQ(pago("DOCPAGVC", "Id", parcela), u"Q/70");
    EXPECT_EQ(pago("DOCPAG", "NUMINT", comParcela), u"P/-");
    EXPECT_EQ(pago("DOCPAG", "NUMINT", quitadoPorOutro), u"Q/-");
    EXPECT_EQ(pago("DOCPAG", "NUMINT", mudado), u"Q/65");
    EXPECT_EQ(pago("DOCPAG", "NUMINT", depois), u"Q/80");
    // every settled row has its entry, of its own value, the last two as the run began
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO d inner join DOCPAG p on p.NUMLANBCO = d.NUMLAN "
                                   "where p.NUMINT in (%1, %2, %3) and d.VALOR = p.VALORPAGO")
                        .arg(inteiro)
                        .arg(mudado)
                        .arg(depois))
                  .toInt(),
              3);
    EXPECT_NEAR(Valor(QStringLiteral("select d.VALOR from DIARIO d inner join DOCPAGVC v on v.NUMLANBCO = d.NUMLAN where v.Id = %1").arg(parcela))
                    .toDouble(),
                70, 0.001);
    ConferirLancamentos();
}

TEST_F(Quitacao, LancamentoUnicoSomaOQuePagou)
{
    std::vector<TPedidoDeQuitacao> pedidos;
    for (double v : {100.0, 50.0, 5.0})
        pedidos.push_back(Pedido(QStringLiteral("DOCPAG"), Documento(v)));
    pedidos[2].Desconto = 10;  // 5.00 less 10.00 pays -5.00: refused, nothing of the three stays
    const QByteArray estado = Estado();
    EXPECT_NE(Falha([&] {
                  db::TransactionGuard t(Empresa());
                  QuitarComLancamentoUnico(Empresa(), pedidos);
                  t.commit();
              }),
              QString());
    EXPECT_EQ(Estado(), estado);

    pedidos[2] = Pedido(QStringLiteral("DOCPAG"), Documento(10));
    pedidos[2].Desconto = 15;
    pedidos[2].Acrescimo = 0;
    pedidos[2] = Pedido(pedidos[2].Linha.Tabela, pedidos[2].Linha.Chave);
    pedidos[1].Desconto = 5;
    pedidos[2].Desconto = 0;
    pedidos.pop_back();
    TResultadoDaQuitacao r;
    {
        db::TransactionGuard t(Empresa());
        r = QuitarComLancamentoUnico(Empresa(), pedidos);
        t.commit();
    }
    EXPECT_NEAR(r.ValorPago, 145, 0.001);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(r.Lancamento)).toDouble(), 145, 0.001);
    ConferirLancamentos();
}

// The document's categories are posted once: by the provision when the supplier posts one (the
// settlement then clears his account), by the settlement when he does not. Every road that
// settles without the review posts the lines the posting engine builds.
TEST_F(Quitacao, CategoriasLancadasUmaVezComOuSemProvisao)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    testsupport::ContasNoPlanoDeTeste({QStringLiteral("2.1.01")});
    enum class Caminho { Individual, Automatica, LancamentoUnico };
    struct Caso {
        const char *nome;
        Caminho caminho;
        bool provisao;
        const char *linhas; // the settlement entry's accounts and sides
    };
    const Caso casos[] = {
        {"individual, com provisão", Caminho::Individual, true, "1.1.02 C/2.1.01 D"},
        {"automática, com provisão", Caminho::Automatica, true, "1.1.02 C/2.1.01 D"},
        {"lançamento único, com provisão", Caminho::LancamentoUnico, true, "1.1.02 C/2.1.01 D"},
        {"individual, sem provisão", Caminho::Individual, false, "1.1.02 C/3.1.01 D"},
        {"automática, sem provisão", Caminho::Automatica, false, "1.1.02 C/3.1.01 D"},
        {"lançamento único, sem provisão", Caminho::LancamentoUnico, false, "1.1.02 C/3.1.01 D"},
    };
    int fornecedor = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++fornecedor;
        Exec(QString::fromUtf8("insert into FORNEC (FORNECEDOR, CODCTA, [Contabilizar Provisão]) values (:F, '2.1.01', :P)"),
             {{"F", fornecedor}, {"P", c.provisao ? QStringLiteral("S") : QStringLiteral("N")}});
        const int numint = Documento(1000);
        Exec(QStringLiteral("update DOCPAG set FORNECEDOR = %1 where NUMINT = %2").arg(fornecedor).arg(numint));
        Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 1000)").arg(numint));
        if (c.provisao) {
            // the provision the document editor wrote: the category against the supplier
            ctb::TCabecalhoDoLancamento h;
            h.Data = QDate(2026, 12, 1);
            h.Tipo = QString::fromUtf8("Provisão");
            h.ChaveDocpag = numint;
            db::TransactionGuard t(Empresa());
            GravarLancamentoContabil(Empresa(), h,
                                     {{QStringLiteral("3.1.01"), u'D', 1000, QStringLiteral("Compra"), QStringLiteral("Categoria")},
                                      {QStringLiteral("2.1.01"), u'C', 1000, QStringLiteral("Compra"), QStringLiteral("Cadastro")}},
                                     1000, true);
            t.commit();
        }
        switch (c.caminho) {
        case Caminho::Individual: Quitar(Pedido(QStringLiteral("DOCPAG"), numint)); break;
        case Caminho::Automatica: {
            TPedidoDeQuitacaoAutomatica run;
            run.Linhas = {{QStringLiteral("DOCPAG"), numint}};
            run.DataUnica = QDate(2026, 12, 18);
            run.Conta = 1;
            run.CodigoDocumentoBancario = QStringLiteral("CH");
            const TResultadoAutomatico r = QuitarAutomaticamente(Empresa(), run);
            ASSERT_EQ(r.Erro, QString());
            ASSERT_EQ(r.Quitados, 1);
            break;
        }
        case Caminho::LancamentoUnico: {
            db::TransactionGuard t(Empresa());
            QuitarComLancamentoUnico(Empresa(), {Pedido(QStringLiteral("DOCPAG"), numint)});
            t.commit();
            break;
        }
        }
        const QString doDocumento = QStringLiteral("A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDocpag = %1)").arg(numint);
        EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr"), QString::fromUtf8("ChaveDocpag = %1 and Tipo = 'Quitação'").arg(numint)), 1);
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(QString::fromUtf8("select l.A02_CODCTA, l.A02_D_C, l.A02_VALOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                   "where h.ChaveDocpag = %1 and h.Tipo = 'Quitação' order by l.A02_CODCTA")
                     .arg(numint));
        d.open();
        QStringList linhas;
        for (d.first(); !d.eof(); d.next()) {
            linhas << d.field(0).asString().trimmed() + u' ' + d.field(1).asString().trimmed();
            EXPECT_NEAR(d.field(2).asFloat(), 1000, 0.001);
        }
        EXPECT_EQ(linhas.join(u'/'), QString::fromLatin1(c.linhas));
        // over all the document's entries the category is debited once and the supplier cleared
        EXPECT_NEAR(Valor(QStringLiteral("select sum(A02_VALOR) from LCBA2 where A02_CODCTA = '3.1.01' and A02_D_C = 'D' and %1").arg(doDocumento))
                        .toDouble(),
                    1000, 0.001);
        EXPECT_NEAR(Valor(QStringLiteral("select coalesce(sum(case when A02_D_C = 'D' then A02_VALOR else -A02_VALOR end), 0) from LCBA2 "
                                         "where A02_CODCTA = '2.1.01' and %1")
                              .arg(doDocumento))
                        .toDouble(),
                    0, 0.001);
    }
}

// The automatic run's "Contabilizar": left unticked under an optional posting the rows are settled
// without their entry; an obligatory posting writes it anyway.
TEST_F(Quitacao, QuitacaoAutomaticaSoContabilizaQuandoPedido)
{
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    const struct {
        const char *integrada;
        bool contabilizar;
        int cabecalhos;
    } casos[] = {{"S", false, 0}, {"S", true, 1}, {"O", false, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.integrada) + (c.contabilizar ? " ticked" : " unticked"));
        Exec(QStringLiteral("update PEMPRESA set CtbIntegradaFin = '%1'").arg(QString::fromLatin1(c.integrada)));
        const int numint = Documento(80);
        Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 80)").arg(numint));
        TPedidoDeQuitacaoAutomatica run;
        run.Linhas = {{QStringLiteral("DOCPAG"), numint}};
        run.DataUnica = QDate(2026, 12, 18);
        run.Conta = 1;
        run.CodigoDocumentoBancario = QStringLiteral("CH");
        run.Contabilizar = c.contabilizar;
        const TResultadoAutomatico r = QuitarAutomaticamente(Empresa(), run);
        ASSERT_EQ(r.Erro, QString());
        EXPECT_EQ(r.Quitados, 1);
        EXPECT_EQ(Contar(QStringLiteral("LCBA2Hdr"), QStringLiteral("ChaveDocpag = %1").arg(numint)), c.cabecalhos);
    }
}

TEST_F(Quitacao, QuitacaoParcialDivideALinha)
{
    struct Caso {
        const char *nome;
        bool parcela;
        double valor;
        const char *erro;
    };
    const Caso casos[] = {
        {"parcela em 100", true, 100, nullptr},
        {"documento em 100", false, 100, nullptr},
        {"zero", true, 0, "O valor a ser quitado tem que ser menor que o valor do documento e maior que zero"},
        {"o valor todo", true, 300, "O valor a ser quitado tem que ser menor que o valor do documento e maior que zero"},
        {"acima do valor", false, 350, "O valor a ser quitado tem que ser menor que o valor do documento e maior que zero"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int numint = Documento(c.parcela ? 900 : 300);
        const TChaveQuitacao chave{c.parcela ? QStringLiteral("DOCPAGVC") : QStringLiteral("DOCPAG"), c.parcela ? Parcela(numint, 300) : numint};
        const QByteArray estado = Estado();
        int nova = 0;
        const QString erro = Falha([&] {
            db::TransactionGuard t(Empresa());
            nova = DividirParaQuitacaoParcial(Empresa(), chave, c.valor);
            TPedidoDeQuitacao p = Pedido(chave.Tabela, chave.Chave);
            QuitarDocumento(Empresa(), p);
            t.commit();
        });
        if (c.erro) {
            EXPECT_EQ(erro, QString::fromUtf8(c.erro));
            EXPECT_EQ(Estado(), estado);
            continue;
        }
        ASSERT_EQ(erro, QString());
        const QString onde = QStringLiteral("%1 = %2").arg(c.parcela ? u"Id" : u"NUMINT").arg(chave.Chave);
        EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from %1 where %2").arg(chave.Tabela, onde)).toDouble(), 100, 0.001);
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from %1 where %2").arg(chave.Tabela, onde)).toString(), u"Q");
        EXPECT_EQ(Linha(QStringLiteral("select SITPGTO, VALOR, VALORPAGO, NUMLANBCO, DATAPGTO, NUMINT from DOCPAGVC where Id = %1").arg(nova)),
                  QStringLiteral("P/200/-/-/-/%1").arg(numint));
        if (!c.parcela)
            EXPECT_NEAR(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = %1").arg(numint)).toDouble(), 300, 0.001);
    }
    ConferirLancamentos();
}

TEST_F(Quitacao, DataDaQuitacaoPelaConta)
{
    Exec("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (2, 'Dias úteis', 2, 'S')");
    Exec("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (3, 'Dias corridos', 2, 'N')");
    Exec("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL, Inativa) values (4, 'Inativa', 2, 'N', 'S')");
    Exec("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (5, 'Sem prazo', 0, 'S')");
    const QDate sexta(2026, 12, 18), sabado(2026, 12, 19);
    struct Caso {
        int conta;
        QDate vencimento, esperado;
    } casos[] = {
        {2, sexta, QDate(2026, 12, 22)}, {3, sexta, QDate(2026, 12, 20)}, {4, sexta, sexta},
        {0, sexta, sexta},               {9, sexta, sexta},               {5, sabado, QDate(2026, 12, 21)},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ObterDataQuitacao(Empresa(), c.vencimento, c.conta), c.esperado) << "conta " << c.conta;
    EXPECT_NEAR(ObterValorDoDocumento(0, 150), 150, 0.001);
    EXPECT_NEAR(ObterValorDoDocumento(200, 150), 200, 0.001);
}

}

namespace {

class Desconto : public Quitacao {
protected:
    void SetUp() override
    {
        Quitacao::SetUp();
        Exec("update CONTA set NUMCAD = 900, CatEstornoDesconto = '9.01' where CODCONTA = 1");
    }
    TPedidoDeQuitacao PedidoDeDesconto(int modo, int numint)
    {
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCREC"), numint);
        p.Modo = modo;
        return p;
    }
    TResultadoDaQuitacao Executar(const TPedidoDeQuitacao &p)
    {
        db::TransactionGuard t(Empresa());
        const TResultadoDaQuitacao r = QuitarDocumento(Empresa(), p);
        t.commit();
        return r;
    }
};

TEST_F(Desconto, GrupoDivideOCustoEUmLancamentoLevaOTotal)
{
    std::vector<int> docs;
    for (double v : {100.0, 200.0, 300.0}) {
        docs.push_back(Documento(v, "DOCREC"));
        Exec(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '2.01', %2)").arg(docs.back()).arg(v));
    }
    TPedidoDeQuitacao p = PedidoDeDesconto(1, docs.front());
    p.Documentos = docs;
    p.ValorTotal = 600;
    p.Desconto = 10;
    p.Outros = 3;
    const TResultadoDaQuitacao r = Executar(p);
    ASSERT_EQ(r.DocumentosDesconto.size(), 3u);
    const double custos[] = {1.67, 3.33, 5.00}, tarifas[] = {0.50, 1.00, 1.50};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int novo = r.DocumentosDesconto[i];
        EXPECT_EQ(Linha(QStringLiteral("select Tipo, SITPGTO, NUMDESC, CLIENTE, NUMLANBCO from DOCREC where NUMINT = %1").arg(novo)),
                  QStringLiteral("Desconto/Q/%1/900/%2").arg(docs[i]).arg(r.Lancamento));
        EXPECT_NEAR(Valor(QStringLiteral("select DESCONTO from DOCREC where NUMINT = %1").arg(novo)).toDouble(), custos[i], 0.001);
        // The bank fee lowers what came in: it is kept negative.
        EXPECT_NEAR(Valor(QStringLiteral("select OUTROS from DOCREC where NUMINT = %1").arg(novo)).toDouble(), -tarifas[i], 0.001);
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(docs[i])).toString(), u"S");
        EXPECT_EQ(Contar(QStringLiteral("DOCRECEV"), QStringLiteral("NUMDOC = %1").arg(novo)), 1);
    }
    EXPECT_EQ(Contar(QStringLiteral("DIARIO")), 1);
    EXPECT_NEAR(Valor(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(r.Lancamento)).toDouble(), 587, 0.001);
    ConferirLancamentos();

    // Discounted already, the group is refused as a whole.
    const QByteArray estado = Estado();
    EXPECT_EQ(Falha([&] { Executar(p); }), u"Documento não está mais pendente, portanto não pode ser descontado. É recomendável executar nova pesquisa");
    EXPECT_EQ(Estado(), estado);
}

TEST_F(Desconto, BaixaEEstornoSoDoDescontado)
{
    struct Caso {
        const char *nome;
        int modo;
        bool autorizacao;
        const char *situacaoOrigem;    // after the operation
        const char *situacaoNovo;      // of the new payable, nullptr when none
        int lancamentos;
    };
    const Caso casos[] = {
        {"baixa", 2, false, "B", nullptr, 0},
        {"estorno quitado", 3, false, "P", "Q", 1},
        {"estorno à espera de autorização", 3, true, "P", "P", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = '%1'").arg(c.autorizacao ? QStringLiteral("S") : QStringLiteral("N")));
        const int doc = Documento(400, "DOCREC");
        Exec(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'ADM', '2.01', 300)").arg(doc));
        Exec(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'ADM', '2.02', 100)").arg(doc));
        Executar(PedidoDeDesconto(1, doc));
        const int antes = Contar(QStringLiteral("DIARIO"));
        const TResultadoDaQuitacao r = Executar(PedidoDeDesconto(c.modo, doc));
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(doc)).toString(), QString::fromLatin1(c.situacaoOrigem));
        EXPECT_EQ(Contar(QStringLiteral("DIARIO")) - antes, c.lancamentos);
        if (c.situacaoNovo) {
            ASSERT_EQ(r.DocumentosDesconto.size(), 1u);
            const int novo = r.DocumentosDesconto.front();
            EXPECT_EQ(Linha(QStringLiteral("select Tipo, SITPGTO, FORNECEDOR, NUMDESC from DOCPAG where NUMINT = %1").arg(novo)),
                      QStringLiteral("Desconto/%1/900/%2").arg(QString::fromLatin1(c.situacaoNovo)).arg(doc));
            EXPECT_EQ(Linha(QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC = %1").arg(novo)), u"9.01/400");
            EXPECT_EQ(Linha(QStringLiteral("select CONTACC, CONTAEV, VALOR from DOCPAGCC where NUMDOC = %1").arg(novo)), u"ADM/9.01/400");
            if (QString::fromLatin1(c.situacaoNovo) == u"P") {
                // Authorised later, the payable is settled as any other.
                Exec(QStringLiteral("update DOCPAG set SITAUTQUI = 'S' where NUMINT = %1").arg(novo));
                TPedidoDeQuitacao quarto = Pedido(QStringLiteral("DOCPAG"), novo);
                quarto.Modo = 4;
                Executar(quarto);
                EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = %1").arg(novo)).toString(), u"Q");
                EXPECT_EQ(Valor(QStringLiteral("select D_C from DIARIO where NUMLAN = (select NUMLANBCO from DOCPAG where NUMINT = %1)").arg(novo)).toString(), u"S");
            }
        }
        // The same again finds the row no longer discounted.
        const QByteArray estado = Estado();
        EXPECT_NE(Falha([&] { Executar(PedidoDeDesconto(c.modo, doc)); }), QString());
        EXPECT_EQ(Estado(), estado);
    }
    ConferirLancamentos();
}

// Each step of a discount is posted by the engine as a settlement ("Quitação") of its own row,
// with the discount's lines: the receipt against the discounted-receivables account, the
// write-off of that account against the customer's, and the charge-back against the bank.
TEST_F(Desconto, CadaPassoTemSeuLancamentoContabil)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("update CONTA set CtbDescDup = '1.3.01' where CODCONTA = 1");
    Exec("insert into CLIENTE (CLIENTE, CODCTA) values (50, '1.3.02')");
    Exec("insert into EVENTO (CONTAEV, CODCTA) values ('2.01', '3.1.01'), ('9.01', '4.1.09')");
    const auto cabecalhos = [&](int numint, const char *coluna = "ChaveDocrec") {
        return Linha(QStringLiteral("select count(*), min(Tipo) from LCBA2Hdr where %1 = %2").arg(QString::fromLatin1(coluna)).arg(numint));
    };
    const auto linhas = [&](int numlct) {
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(QStringLiteral("select Tipo, A02_D_C, A02_CODCTA, A02_VALOR from LCBA2 where A02_NUMLCT = %1 order by A02_D_C desc, A02_CODCTA").arg(numlct));
        d.open();
        QStringList lidas;
        for (d.first(); !d.eof(); d.next())
            lidas << QStringLiteral("%1 %2 %3 %4").arg(d.field(0).asString(), d.field(1).asString(), d.field(2).asString()).arg(d.field(3).asFloat(), 0, 'f', 2);
        return lidas.join(QStringLiteral(", "));
    };
    const auto lancamentoDe = [&](int numint, const char *coluna) {
        return Valor(QStringLiteral("select NUMLCT from LCBA2Hdr where %1 = %2").arg(QString::fromLatin1(coluna)).arg(numint)).toInt();
    };
    const int baixado = Documento(400, "DOCREC"), estornado = Documento(250, "DOCREC");
    for (int doc : {baixado, estornado}) {
        Exec(QStringLiteral("update DOCREC set CLIENTE = 50 where NUMINT = %1").arg(doc));
        Exec(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '2.01', (select VALOR from DOCREC where NUMINT = %1))").arg(doc));
        const TResultadoDaQuitacao r = Executar(PedidoDeDesconto(1, doc));
        ASSERT_EQ(r.DocumentosDesconto.size(), 1u);
        const int novo = r.DocumentosDesconto.front();
        EXPECT_EQ(cabecalhos(novo), QString::fromUtf8("1/Quitação"));
        EXPECT_EQ(linhas(lancamentoDe(novo, "ChaveDocrec")),
                  QStringLiteral("Dup: Banco no recebimento D 1.1.02 %1, Dup: Recebimento C 1.3.01 %1")
                      .arg(Valor(QStringLiteral("select VALOR from DOCREC where NUMINT = %1").arg(doc)).toDouble(), 0, 'f', 2));
    }
    const TResultadoDaQuitacao baixa = Executar(PedidoDeDesconto(2, baixado));
    EXPECT_GT(baixa.LancamentoContabil, 0);
    EXPECT_EQ(cabecalhos(baixado), QString::fromUtf8("1/Quitação"));
    // The customer paid the bank: the discounted receivables go against the customer's account.
    EXPECT_EQ(linhas(baixa.LancamentoContabil), u"Dup: Baixa D 1.3.01 400.00, Dup: Cliente na baixa C 1.3.02 400.00");
    const TResultadoDaQuitacao estorno = Executar(PedidoDeDesconto(3, estornado));
    ASSERT_EQ(estorno.DocumentosDesconto.size(), 1u);
    const int pagar = estorno.DocumentosDesconto.front();
    EXPECT_EQ(cabecalhos(pagar, "ChaveDocpag"), QString::fromUtf8("1/Quitação"));
    EXPECT_EQ(linhas(lancamentoDe(pagar, "ChaveDocpag")), u"Dup: Estorno D 1.3.01 250.00, Dup: Banco no estorno C 1.1.02 250.00");
    EXPECT_EQ(cabecalhos(estornado), u"0/-");
    ConferirLancamentos();
}

// The collection return settles each row in its own transaction: what the bank received beyond
// the row's amounts goes to "Outros", a discount costs what the bank kept, a write-off takes the
// date; a row no longer in the expected state leaves everything as it was.
TEST_F(Desconto, RetornoDeCobrancaQuitaDescontaEBaixa)
{
    struct Caso {
        const char *nome;
        int modo;
        double acrescimo, valorPago;
        const char *situacao;
        double outros, desconto, pago;
    };
    const Caso casos[] = {
        {"pago a mais", 0, 0, 105, "Q", 5, 0, 105},
        {"acréscimo e pago a menos", 0, 2, 101.5, "Q", -0.5, 0, 101.5},
        {"pago exato", 0, 0, 100, "Q", 0, 0, 100},
        {"descontado", 1, 0, 97, "S", 0, 3, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int doc = Documento(100, "DOCREC");
        TRetornoDeCobranca r;
        r.Linha = {QStringLiteral("DOCREC"), doc};
        r.Modo = c.modo;
        r.Data = QDate(2026, 12, 18);
        r.Conta = 1;
        r.CodigoDocumento = QStringLiteral("BL");
        r.Acrescimo = c.acrescimo;
        r.Desconto = -4; // not positive: not taken
        r.ValorPago = c.valorPago;
        const TResultadoDaQuitacao feito = QuitarPorRetornoDeCobranca(Empresa(), r);
        EXPECT_FALSE(Empresa().inTransaction());
        EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCREC where NUMINT = %1").arg(doc)).toString(), QString::fromLatin1(c.situacao));
        if (c.modo == 0) {
            EXPECT_NEAR(Valor(QStringLiteral("select coalesce(OUTROS, 0) from DOCREC where NUMINT = %1").arg(doc)).toDouble(), c.outros, 0.001);
            EXPECT_NEAR(Valor(QStringLiteral("select VALORPAGO from DOCREC where NUMINT = %1").arg(doc)).toDouble(), c.pago, 0.001);
            EXPECT_EQ(Linha(QStringLiteral("select CODDOC, D_C from DIARIO where NUMLAN = %1").arg(feito.Lancamento)), u"BL/E");
        } else {
            ASSERT_EQ(feito.DocumentosDesconto.size(), 1u);
            EXPECT_NEAR(Valor(QStringLiteral("select DESCONTO from DOCREC where NUMINT = %1").arg(feito.DocumentosDesconto.front())).toDouble(), c.desconto,
                        0.001);
            // Paid by the customer to the bank later, the discounted row is written off.
            r.Modo = 2;
            r.Data = QDate(2027, 1, 15);
            QuitarPorRetornoDeCobranca(Empresa(), r);
            EXPECT_EQ(Linha(QStringLiteral("select SITPGTO, DATASIT from DOCREC where NUMINT = %1").arg(doc)).left(12), u"B/2027-01-15");
        }
        // The same return again finds the row no longer where it was, and changes nothing.
        const QByteArray estado = Estado();
        EXPECT_NE(Falha([&] { QuitarPorRetornoDeCobranca(Empresa(), r); }), QString());
        EXPECT_FALSE(Empresa().inTransaction());
        EXPECT_EQ(Estado(), estado);
    }
    ConferirLancamentos();
    TRetornoDeCobranca pagar;
    pagar.Linha = {QStringLiteral("DOCPAG"), 1};
    pagar.Data = QDate(2026, 12, 18);
    EXPECT_EQ(Falha([&] { QuitarPorRetornoDeCobranca(Empresa(), pagar); }), u"O retorno de cobrança só quita documentos a receber");
}

TEST_F(Desconto, SemCadastroNaContaNadaFica)
{
    Exec("update CONTA set NUMCAD = null where CODCONTA = 1");
    const int doc = Documento(100, "DOCREC");
    const QByteArray estado = Estado();
    EXPECT_EQ(Falha([&] { Executar(PedidoDeDesconto(1, doc)); }),
              u"O campo Cadastro deve ser informado na Tabela Conta Corrente da conta movimentada");
    EXPECT_EQ(Estado(), estado);
}

}

namespace {

class Retencao : public Quitacao {
protected:
    void SetUp() override
    {
        Quitacao::SetUp();
        Exec("update PARFN set RetentorTributosContratacao = 'S', IRRFMin = 10, CatRetencaoTributosContratacao = '5.01', "
             "CatRetencaoCSLLContratacao = '5.02', CatRetencaoCOFINSContratacao = '5.03', CatRetencaoPISContratacao = '5.04'");
        Exec("update PEMPRESA set ForIRRF = 77, DocIRRF = 'DAR'");
    }
    int NotaDeServico(double csll, double cofins, double pis)
    {
        const int n = Documento(1000);
        Exec(QStringLiteral("update DOCPAG set Tipo = 'Nota de serviço', CSLLRetida = %1, COFINSRetida = %2, PISRetido = %3 where NUMINT = %4")
                 .arg(csll).arg(cofins).arg(pis).arg(n));
        for (const auto &[cc, v] : {std::pair{"ADM", 600}, std::pair{"OBR", 300}, std::pair{"VEN", 100}})
            Exec(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, '%2', '1.01', %3)").arg(n).arg(QString::fromLatin1(cc)).arg(v));
        return n;
    }
};

TEST_F(Retencao, TributosRetidosViramDespesasAoFisco)
{
    struct Caso {
        const char *nome;
        double csll, cofins, pis;
        double valorPago;
        QStringList despesas; // Tipo/VALOR/DATAVENC of each retention payable
    };
    const Caso casos[] = {
        {"os três juntos", 10, 30, 6.5, 953.5, {"RetençãoCSLL_COFINS_PIS/46.5/2027-02-19"}},
        {"sem CSLL", 0, 30, 6.5, 963.5, {"RetençãoCOFINS/30/2027-02-19", "RetençãoPIS/6.5/2027-02-19"}},
        {"abaixo do mínimo", 3, 3, 3.99, 1000, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int nota = NotaDeServico(c.csll, c.cofins, c.pis);
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), nota);
        p.Data = QDate(2027, 1, 10); // the 20th of February 2027 is a Saturday
        const QByteArray estado = Estado();
        const TResultadoDaQuitacao r = Quitar(p);
        EXPECT_NEAR(r.ValorPago, c.valorPago, 0.001);
        QStringList despesas;
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(QStringLiteral("select NUMINT, Tipo, VALOR, DATAVENC, FORNECEDOR, CODDOC, SITPGTO from DOCPAG where DespesaPag = %1 order by NUMINT").arg(nota));
        d.open();
        for (d.first(); !d.eof(); d.next()) {
            despesas << QStringLiteral("%1/%2/%3").arg(d.field(1).value().toString()).arg(d.field(2).value().toDouble())
                            .arg(d.field(3).value().toDateTime().date().toString(Qt::ISODate));
            EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(d.field(4).value().toInt()).arg(d.field(5).value().toString(), d.field(6).value().toString()), u"77/DAR/P");
        }
        EXPECT_EQ(despesas, c.despesas);
        if (c.despesas.size() == 1) {
            // The payable takes the note's cost centres in their proportions.
            db::Dataset cc;
            cc.setConnection(&Empresa());
            cc.setSql(QStringLiteral("select CONTACC, VALOR from DOCPAGCC where NUMDOC = (select NUMINT from DOCPAG where DespesaPag = %1) order by id").arg(nota));
            cc.open();
            QStringList centros;
            for (cc.first(); !cc.eof(); cc.next())
                centros << cc.field(0).value().toString() + u'=' + QString::number(cc.field(1).value().toDouble());
            EXPECT_EQ(centros, QStringList({"ADM=27.9", "OBR=13.95", "VEN=4.65"}));
            EXPECT_EQ(Valor(QStringLiteral("select DocumentoRetentorTF from DOCPAG where NUMINT = %1").arg(nota)).toInt(), nota);
        }
        ConferirLancamentos();
        Estornar({QStringLiteral("DOCPAG"), nota});
        EXPECT_EQ(Estado(), estado);
    }
}

// Each cost-centre row of a retention payable names the month's forecast of its category and
// centre by the payable's due date, only while the company uses forecasts.
TEST_F(Retencao, CentrosDaDespesaNomeiamAPrevisaoDoMes)
{
    QStringList perguntas;
    DefinirPrevisaoDoMes([&](bool receber, const QString &categoria, const QString &centro, const QDate &data) {
        perguntas << QStringLiteral("%1/%2/%3/%4").arg(receber ? QStringLiteral("R") : QStringLiteral("P")).arg(categoria, centro, data.toString(Qt::ISODate));
        return centro == u"ADM" ? 900 : 0;
    });
    for (const char *usar : {"N", "S"}) {
        SCOPED_TRACE(usar);
        perguntas.clear();
        Exec(QString::fromUtf8("update PARFN set [UsarPrevisão] = '%1'").arg(QLatin1String(usar)));
        const int nota = NotaDeServico(10, 30, 6.5);
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), nota);
        p.Data = QDate(2027, 1, 10);
        Quitar(p);
        db::Dataset cc;
        cc.setConnection(&Empresa());
        cc.setSql(QStringLiteral("select CONTACC, NUMPREV from DOCPAGCC where NUMDOC = (select NUMINT from DOCPAG where DespesaPag = %1) order by id").arg(nota));
        cc.open();
        QStringList centros;
        for (cc.first(); !cc.eof(); cc.next())
            centros << cc.field(0).value().toString() + u'=' + QString::number(cc.field(1).value().toInt());
        if (QLatin1String(usar) == QLatin1String("S")) {
            EXPECT_EQ(centros, QStringList({"ADM=900", "OBR=0", "VEN=0"}));
            EXPECT_EQ(perguntas, QStringList({"P/5.01/ADM/2027-02-19", "P/5.01/OBR/2027-02-19", "P/5.01/VEN/2027-02-19"}));
        } else {
            EXPECT_EQ(centros, QStringList({"ADM=0", "OBR=0", "VEN=0"}));
            EXPECT_TRUE(perguntas.isEmpty());
        }
    }
    DefinirPrevisaoDoMes({});
}

// A retention payable's cost centre the database refuses takes the whole settlement with it:
// the row, its bank entry and the retention payable already written.
TEST_F(Retencao, FalhaNoCentroDeCustoDaDespesaNaoDeixaNada)
{
    const int nota = NotaDeServico(10, 30, 6.5);
    Falhar(QStringLiteral("DOCPAGCC"), QStringLiteral("INSERT"), QStringLiteral("NEW.CONTAEV = '5.01' AND NEW.CONTACC = 'VEN'"));
    TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), nota);
    p.Data = QDate(2027, 1, 10);
    const QByteArray estado = Estado();
    EXPECT_NE(Falha([&] { Quitar(p); }), QString());
    EXPECT_EQ(Estado(), estado);
    PararDeFalhar();
    EXPECT_NEAR(Quitar(p).ValorPago, 953.5, 0.001);
}

// The category of each retention payable: the company's, a third party's when the supplier is
// one and the company says so, the document's expense categorisation above both.
TEST_F(Retencao, CategoriaDaDespesaDeRetencao)
{
    Exec("update PARFN set CatRetTributosContratacaoTerc = '7.01', CatRetCOFINSContratacaoTerc = '7.03', CatRetPISContratacaoTerc = '7.04'");
    Exec("insert into FORNEC (FORNECEDOR, ETerceiro) values (500, 'S'), (501, 'N')");
    Exec(QString::fromUtf8("insert into \"CategorizaçãoDespesas\" (\"Número\", \"Descrição\", CategoriaTF, CategoriaCOFINS) values (9, 'Obras', '8.01', '8.03')"));
    struct Caso {
        const char *nome;
        double csll;
        int fornecedor;
        const char *terceiros, *porCategorizacao;
        QVariant categorizacao;
        QStringList categorias; // Tipo=CONTAEV of each payable
    };
    const Caso casos[] = {
        {"da empresa", 10, 501, "S", "N", {}, {"RetençãoCSLL_COFINS_PIS=5.01"}},
        {"de terceiro", 10, 500, "S", "N", {}, {"RetençãoCSLL_COFINS_PIS=7.01"}},
        {"terceiro sem a opção", 10, 500, "N", "N", {}, {"RetençãoCSLL_COFINS_PIS=5.01"}},
        {"separadas de terceiro", 0, 500, "S", "N", {}, {"RetençãoCOFINS=7.03", "RetençãoPIS=7.04"}},
        {"pela categorização", 10, 500, "S", "S", 9, {"RetençãoCSLL_COFINS_PIS=8.01"}},
        {"categorização sem a do PIS", 0, 501, "N", "S", 9, {"RetençãoCOFINS=8.03", "RetençãoPIS=5.04"}},
        {"categorização sem a opção", 10, 501, "N", "N", 9, {"RetençãoCSLL_COFINS_PIS=5.01"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(QString::fromUtf8("update PARFN set UsarCategoriaTerceiros = :T, \"UsarCategorizaçãoDespesasCS\" = :C"),
             {{"T", QString::fromLatin1(c.terceiros)}, {"C", QString::fromLatin1(c.porCategorizacao)}});
        const int nota = NotaDeServico(c.csll, 30, 6.5);
        Exec(QString::fromUtf8("update DOCPAG set FORNECEDOR = :F, \"CategorizaçãoDespesas\" = :C where NUMINT = :N"),
             {{"F", c.fornecedor}, {"C", c.categorizacao}, {"N", nota}});
        QStringList propostas;
        for (const TDespesaDeRetencao &d : DespesasDeRetencao(Empresa(), {QStringLiteral("DOCPAG"), nota}, QDate(2027, 1, 10)))
            propostas << d.Tipo + u'=' + d.Categoria;
        EXPECT_EQ(propostas, c.categorias);
        Quitar(Pedido(QStringLiteral("DOCPAG"), nota));
        QStringList gravadas;
        db::Dataset d;
        d.setConnection(&Empresa());
        d.setSql(QStringLiteral("select p.Tipo, e.CONTAEV, (select count(*) from DOCPAGCC c where c.NUMDOC = p.NUMINT and c.CONTAEV = e.CONTAEV) from DOCPAG p "
                                "inner join DOCPAGEV e on e.NUMDOC = p.NUMINT where p.DespesaPag = %1 order by p.NUMINT").arg(nota));
        d.open();
        for (d.first(); !d.eof(); d.next()) {
            gravadas << d.field(0).value().toString() + u'=' + d.field(1).value().toString();
            EXPECT_EQ(d.field(2).value().toInt(), 3); // each cost centre under the same category
        }
        EXPECT_EQ(gravadas, c.categorias);
    }
}

// What the operator leaves in the federal taxes' dialog is what the settlement writes: the
// payable's value, due date and category, the value paid following them; the reversal takes it
// all back, and a value that cannot be leaves nothing written.
TEST_F(Retencao, DespesasQueOOperadorDeixou)
{
    const int nota = NotaDeServico(10, 30, 6.5);
    TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), nota);
    p.Data = QDate(2027, 1, 10);
    p.DespesasInformadas = true;
    p.DespesasDeRetencao = {{QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), 40, QDate(2027, 2, 15), QStringLiteral("5.09")}};
    const QByteArray estado = Estado();
    const TResultadoDaQuitacao r = Quitar(p);
    EXPECT_NEAR(r.ValorPago, 960, 0.001);
    EXPECT_EQ(Linha(QStringLiteral("select p.Tipo, p.VALOR, p.DATAVENC, e.CONTAEV from DOCPAG p inner join DOCPAGEV e on e.NUMDOC = p.NUMINT "
                                   "where p.DespesaPag = %1").arg(nota)),
              QString::fromUtf8("RetençãoCSLL_COFINS_PIS/40/2027-02-15T00:00:00.000/5.09"));
    EXPECT_NEAR(Valor(QStringLiteral("select sum(c.VALOR) from DOCPAGCC c inner join DOCPAG p on p.NUMINT = c.NUMDOC where p.DespesaPag = %1").arg(nota))
                    .toDouble(),
                40, 0.001);
    ConferirLancamentos();
    Estornar({QStringLiteral("DOCPAG"), nota});
    EXPECT_EQ(Estado(), estado);

    struct Recusa {
        const char *nome;
        TDespesaDeRetencao despesa;
        const char *erro;
    };
    const Recusa recusas[] = {
        {"negativa", {QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), -1, QDate(2027, 2, 15), QStringLiteral("5.09")},
         "Os tributos federais retidos não podem ser negativos"},
        {"sem categoria", {QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), 40, QDate(2027, 2, 15), QString()},
         "Você deve definir o destino, a categoria e o tipo de documento a gerar para a despesa RetençãoCSLL_COFINS_PIS. Ir em Banco de Dados/Opções na guia "
         "de Serviços e preencher os dados solicitados"},
        {"sem vencimento", {QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), 40, QDate(), QStringLiteral("5.09")},
         "O vencimento da despesa RetençãoCSLL_COFINS_PIS deve ser informado"},
    };
    for (const Recusa &c : recusas) {
        SCOPED_TRACE(c.nome);
        p.DespesasDeRetencao = {c.despesa};
        EXPECT_EQ(Falha([&] { Quitar(p); }), QString::fromUtf8(c.erro));
        EXPECT_EQ(Estado(), estado);
    }
    // All of it taken off: nothing is retained and the supplier gets the whole value.
    p.DespesasDeRetencao = {{QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), 0, QDate(2027, 2, 15), QStringLiteral("5.09")}};
    EXPECT_NEAR(Quitar(p).ValorPago, 1000, 0.001);
    EXPECT_EQ(Contar(QStringLiteral("DOCPAG"), QStringLiteral("DespesaPag = %1").arg(nota)), 0);
    EXPECT_TRUE(Valor(QStringLiteral("select DocumentoRetentorTF from DOCPAG where NUMINT = %1").arg(nota)).isNull());
}

// On a receivable the customer withheld the taxes: the value received is that much less, the
// document keeps what was retained, the journal puts each tax on its own account, and the
// reversal clears it all. A company that treats them at issue, or has no tax withheld by its
// customers, retains nothing; the operator's correction is what counts.
TEST_F(Retencao, ClienteRetemNoRecebimento)
{
    Exec("update PARFN set RetemCSLLVenda = 'S', RetemCOFINSVenda = 'S', RetemPISVenda = 'S', TratarTributosFederais = 'Q', "
         "CatRetencaoCSLLVenda = '6.01', CatRetencaoCOFINSVenda = '6.02', CatRetencaoPISVenda = '6.03'");
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("insert into EVENTO (CONTAEV, CODCTA) values ('1.01', '3.1.01'), ('6.01', '1.3.01'), ('6.02', '1.3.02'), ('6.03', '1.3.03')");
    const auto nota = [&] {
        const int n = Documento(1000, "DOCREC");
        Exec(QStringLiteral("update DOCREC set Tipo = 'Nota de serviço', CSLLRetida = 10, COFINSRetida = 30, PISRetido = 6.5 where NUMINT = %1").arg(n));
        Exec(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 1000)").arg(n));
        return n;
    };
    struct Caso {
        const char *nome;
        const char *parametros;
        bool corrigido;
        double valorPago;
        QString retido; // CSLL/COFINS/PIS kept on the document
    };
    const Caso casos[] = {
        {"retido", "TratarTributosFederais = 'Q'", false, 953.5, QStringLiteral("10/30/6.5")},
        {"corrigido pelo operador", "TratarTributosFederais = 'Q'", true, 970, QStringLiteral("10/20/-")},
        {"tratado na emissão", "TratarTributosFederais = 'E'", false, 1000, QStringLiteral("-/-/-")},
        {"ninguém retém", "TratarTributosFederais = 'Q', RetemCSLLVenda = 'N', RetemCOFINSVenda = 'N', RetemPISVenda = 'N'", false, 1000,
         QStringLiteral("-/-/-")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case from the retaining company, then its own settings (one statement may not set a column twice).
        Exec("update PARFN set RetemCSLLVenda = 'S', RetemCOFINSVenda = 'S', RetemPISVenda = 'S'");
        Exec(QStringLiteral("update PARFN set %1").arg(QString::fromLatin1(c.parametros)));
        const int n = nota();
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCREC"), n);
        if (c.corrigido) {
            p.RetencaoInformada = true;
            p.Retencao = {10, 20, 0};
        }
        const QByteArray estado = Estado();
        const TResultadoDaQuitacao r = Quitar(p);
        EXPECT_NEAR(r.ValorPago, c.valorPago, 0.001);
        EXPECT_EQ(Linha(QString::fromUtf8("select \"CSLLRetidaNaQuitação\", \"COFINSRetidaNaQuitação\", \"PISRetidoNaQuitação\" from DOCREC "
                                          "where NUMINT = %1").arg(n)),
                  c.retido);
        if (c.valorPago < 1000)
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_D_C = 'D' and A02_CODCTA like '1.3.%' and A02_NUMLCT = %1")
                                .arg(r.LancamentoContabil)).toInt(),
                      c.corrigido ? 2 : 3);
        ConferirLancamentos();
        Estornar({QStringLiteral("DOCREC"), n});
        EXPECT_EQ(Estado(), estado);
    }
}

// The base of the month counts the items that retain, less the instalments paid by an advance
// settled in another month.
TEST_F(Retencao, BaseDoMesDosItensQueRetem)
{
    const int n = Documento(1000, "DOCREC");
    Exec(QStringLiteral("insert into DOCRECIT (NUMINT, QTDE, VALOR, CSLLRetida) values (%1, 2, 300, 6), (%1, 1, 400, 0)").arg(n));
    const int adiantamento = Documento(150, "DOCREC");
    Exec(QStringLiteral("update DOCREC set Tipo = 'Adiantamento', SITPGTO = 'Q', DATAPGTO = '2026-11-05' where NUMINT = %1").arg(adiantamento));
    Exec(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMADT) values (%1, '2026-12-18', 150, 'A', %2)").arg(n).arg(adiantamento));
    const TBaseDosTributos dezembro = BuscaBaseDocumento(Empresa(), true, n, QDate(2026, 12, 18));
    EXPECT_NEAR(dezembro.MaisAdiantamento, 600, 0.001);
    EXPECT_NEAR(dezembro.MenosAdiantamento, 450, 0.001);
    const TBaseDosTributos novembro = BuscaBaseDocumento(Empresa(), true, n, QDate(2026, 11, 30));
    EXPECT_NEAR(novembro.MenosAdiantamento, 600, 0.001);
}

// A document grouped in an invoice takes its share of what all the invoice's documents retain,
// whatever the number of its own items; the invoice's bill takes the shares of the documents it
// was issued for; in an invoice of no value each document counts its own items.
TEST_F(Retencao, BaseDoMesNaFatura)
{
    const int a = Documento(600), b = Documento(400), boleta = Documento(1000), semValor = Documento(200);
    Exec(QStringLiteral("insert into DOCPAGIT (NUMINT, QTDE, VALOR, PISRetido) values (%1, 1, 300, 1), (%1, 2, 100, 1), (%2, 1, 300, 1), (%2, 1, 100, 0), "
                        "(%3, 1, 70, 1)")
             .arg(a)
             .arg(b)
             .arg(semValor));
    Exec(QStringLiteral("update DOCPAG set FATURA = 5 where NUMINT in (%1, %2, %3)").arg(a).arg(b).arg(boleta));
    Exec("insert into FATURAPG (FATURA, VALOR) values (5, 1000), (6, 0)");
    Exec(QStringLiteral("insert into DOCFING (NUMINT, TABELA, VALOR, FATURA, \"numint da boleta\") values (%1, 'DOCPAG', 600, 5, %3), "
                        "(%2, 'DOCPAG', 400, 5, %3), (%4, 'DOCPAG', 200, 6, null)")
             .arg(a)
             .arg(b)
             .arg(boleta)
             .arg(semValor));
    // An instalment of the first paid by an advance settled the month before.
    const int adiantamento = Documento(50);
    Exec(QStringLiteral("update DOCPAG set Tipo = 'Adiantamento', SITPGTO = 'Q', DATAPGTO = '2026-11-05' where NUMINT = %1").arg(adiantamento));
    Exec(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMADT) values (%1, '2026-12-18', 50, 'A', %2)").arg(a).arg(adiantamento));
    const struct {
        const char *nome;
        int numint;
        double mais, menos;
    } casos[] = {
        {"documento da fatura", a, 480, 450}, // (500 + 300) × 600 / 1000, less 50 × 0.6
        {"outro documento da fatura", b, 320, 320},
        {"boleta da fatura", boleta, 800, 770},
        {"fatura sem valor", semValor, 70, 70},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const TBaseDosTributos base = BuscaBaseDocumento(Empresa(), false, c.numint, QDate(2026, 12, 18));
        EXPECT_NEAR(base.MaisAdiantamento, c.mais, 0.001);
        EXPECT_NEAR(base.MenosAdiantamento, c.menos, 0.001);
    }
}

TEST_F(Retencao, DespesaJaPagaImpedeOEstorno)
{
    const int nota = NotaDeServico(10, 30, 6.5);
    Quitar(Pedido(QStringLiteral("DOCPAG"), nota));
    const int despesa = Valor(QStringLiteral("select NUMINT from DOCPAG where DespesaPag = %1").arg(nota)).toInt();
    Quitar(Pedido(QStringLiteral("DOCPAG"), despesa));
    const QByteArray estado = Estado();
    EXPECT_EQ(Falha([&] { Estornar({QStringLiteral("DOCPAG"), nota}); }),
              QStringLiteral("A despesa de tributos federais nº interno: %1, vinculada a nota de serviço nº interno %2, já está quitada. Para o estorno "
                             "da quitação da nota de serviço a despesa de tributos federais deve ser estornada primeiramente.")
                  .arg(despesa)
                  .arg(nota));
    EXPECT_EQ(Estado(), estado);
}

}

#include "Quitacao/EstornoDeCheque.h"

namespace {

class Cheques : public Quitacao {
protected:
    int Cheque(const char *numero, double valor, int agrupamento = 0)
    {
        Exec(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, NUMDOC, NUMCHQ, DATAEMI) "
                            "values ('2026-12-18', '1', 'CH', 'S', :V, 'Fornecedores', :N, :A, '2026-12-18')"),
             {{"V", valor}, {"N", QString::fromLatin1(numero)}, {"A", agrupamento}});
        return Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt();
    }
};

TEST_F(Cheques, RespostasParaTodosEUmaTransacaoPorCheque)
{
    using R = TRespostaDoCheque;
    struct Caso {
        const char *nome;
        std::vector<R> respostas; // as asked
        int perguntas, estornados, cancelados;
    };
    const Caso casos[] = {
        {"não para todos", {R::NaoParaTodos}, 1, 3, 3},
        {"sim para todos", {R::SimParaTodos}, 1, 3, 0},
        {"um a um", {R::Sim, R::Nao, R::Sim}, 3, 3, 1},
        {"cancelar no segundo", {R::Nao, R::Cancelar}, 2, 1, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from DIARIO");
        Exec("delete from DIACAN");
        // A grouping of two entries under one cheque, and two single cheques, one with letters.
        Cheque("000123", 100, 5);
        Cheque("000123", 50, 5);
        const std::vector<TChequeEmitido> cheques{{5, 0}, {0, Cheque("A-77", 30)}, {0, Cheque("000125", 20)}};
        size_t perguntas = 0;
        const int estornados = EstornarEmissoesDeCheque(
            Empresa(), cheques, [&](const TChequeEmitido &, int) { return c.respostas.at(perguntas++); }, 3, QDate(2026, 12, 19));
        EXPECT_EQ(int(perguntas), c.perguntas);
        EXPECT_EQ(estornados, c.estornados);
        EXPECT_EQ(Contar(QStringLiteral("DIACAN")), c.cancelados);
        EXPECT_EQ(Contar(QStringLiteral("DIARIO"), QStringLiteral("NUMDOC is null and DATAEMI is null")),
                  c.estornados == 3 ? 4 : (c.estornados == 1 ? 2 : 0));
        EXPECT_EQ(Contar(QStringLiteral("DIARIO"), QStringLiteral("NUMCHQ = 5")), 2); // the grouping stays
    }
    // A grouping cancelled keeps its number, the sum of its entries and its earliest issue.
    Exec("delete from DIARIO");
    Exec("delete from DIACAN");
    Cheque("000123", 100, 5);
    Cheque("000123", 50, 5);
    EstornarEmissoesDeCheque(Empresa(), {{5, 0}}, [](const TChequeEmitido &, int) { return R::Nao; }, 3, QDate(2026, 12, 19));
    EXPECT_EQ(Linha(QStringLiteral("select EMITIDO, NUMDOC, CODCONTA, CODDOC, VALOR, OPERADOR from DIACAN")), u"S/000123/1/CH/150/3");
    // Reversed already, it is refused and nothing is written.
    const QByteArray estado = Estado();
    EXPECT_EQ(Falha([&] { EstornarEmissoesDeCheque(Empresa(), {{5, 0}}, [](const TChequeEmitido &, int) { return R::Nao; }, 3, QDate(2026, 12, 19)); }),
              u"A emissão do cheque do agrupamento nº 5 já foi estornada, favor refazer pesquisa");
    EXPECT_EQ(Estado(), estado);
    EXPECT_EQ(Contar(QStringLiteral("DIACAN")), 1);
}

}

namespace {

TEST_F(Quitacao, PeriodoContabilFechadoPedeAutorizadorEDeixaRegistro)
{
    Exec("update PEMPRESA set CtbIntegradaFin = 'S'");
    Exec("update PARFN set DatFecContabil = '2026-12-31'");
    Exec("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('1.01', 'Compras', '3.1.01')");
    const auto registros = [] { return int(ctb::LerRegistroDoFechamento().size()); };
    struct Caso {
        const char *nome;
        QDate data;
        const char *autorizador;
        bool falhaNoLancamento;
        bool quitado;
        int registros; // rows of the closed-period log written
        bool proprio = false; // the operator holds the right and confirmed for himself
    };
    const Caso casos[] = {
        {"fechado sem autorizador", QDate(2026, 12, 18), "", false, false, 0},
        {"fechado, o operador com o direito confirma por si", QDate(2026, 12, 18), "", false, true, 1, true},
        {"fechado com autorizador", QDate(2026, 12, 18), "contador", false, true, 1},
        // the log is written outside the settlement's transaction: the authorisation stays
        // logged when the entry is refused and the settlement rolls back
        {"fechado com autorizador, o lançamento recusado", QDate(2026, 12, 18), "contador", true, false, 1},
        {"depois do fechamento", QDate(2027, 1, 4), "", false, true, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // On PostgreSQL this test's operator is the administrator login itself, whose log row
        // goes with the company's session there.
        if (c.falhaNoLancamento && NoPostgres())
            continue;
        const int numint = Documento(100);
        Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 100)").arg(numint));
        TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), numint);
        p.Data = c.data;
        p.AutorizadorContabil = QString::fromLatin1(c.autorizador);
        if (c.falhaNoLancamento)
            Falhar(QStringLiteral("LCBA2"), QStringLiteral("INSERT"));
        const int antes = registros();
        const QByteArray estado = Estado();
        Exec(QStringLiteral("update OPERADOR set LctoCtbAntesFec = '%1' where NOME = 'caixa'").arg(c.proprio ? QStringLiteral("S") : QStringLiteral("N")));
        const QString erro = Falha([&] { Quitar(p); });
        if (c.falhaNoLancamento)
            PararDeFalhar();
        EXPECT_EQ(erro.isEmpty(), c.quitado) << erro.toStdString();
        if (!c.quitado)
            EXPECT_EQ(Estado(), estado);
        EXPECT_EQ(registros() - antes, c.registros);
        if (c.registros > 0) {
            const auto log = ctb::LerRegistroDoFechamento();
            ASSERT_FALSE(log.empty());
            EXPECT_TRUE(log.back().Complemento.startsWith(QStringLiteral("Autorizador=%1;").arg(QString::fromLatin1(c.autorizador))))
                << log.back().Complemento.toStdString();
        }
    }
    Exec("update OPERADOR set LctoCtbAntesFec = 'N'");
    // A reversal in the closed period needs its own authoriser, and a refused one leaves no log row.
    const int numint = Documento(100);
    Exec(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 100)").arg(numint));
    TPedidoDeQuitacao p = Pedido(QStringLiteral("DOCPAG"), numint);
    p.AutorizadorContabil = QStringLiteral("contador");
    Quitar(p);
    const int antes = registros();
    EXPECT_NE(Falha([&] { Estornar({QStringLiteral("DOCPAG"), numint}); }), QString());
    EXPECT_EQ(registros(), antes);
    db::TransactionGuard t(Empresa());
    EstornarQuitacao(Empresa(), {QStringLiteral("DOCPAG"), numint}, QStringLiteral("caixa"), QStringLiteral("contador"));
    t.commit();
    EXPECT_EQ(registros(), antes + 1);
    const auto log = ctb::LerRegistroDoFechamento();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Tabela, u"DOCPAG");
    EXPECT_TRUE(log.back().Complemento.startsWith(QStringLiteral("Autorizador=contador;"))) << log.back().Complemento.toStdString();
}

}
