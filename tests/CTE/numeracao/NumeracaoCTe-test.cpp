// The CT-e's number on a real company: two workstations numbering one after the other, and one
// numbering while the other's numbering transaction is still open; the contingency counter kept in the branch in either mode,
// a number already held refused by the unique key with nothing left of the step. Both engines.
#include "CTE/numeracao/NumeracaoCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <atomic>
#include <optional>
#include <thread>

namespace {

class NumeracaoCTe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        for (const char *sql : {
                 "update PARFN set GravarNumeracaoNFPorEstacao = 'N', NumeroNFE = 500",
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, NumeroNFE, NumeroNFESCAN, SerieNFESCAN) values ('01', 'Matriz', 'MG', 120, null, '900')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, CODFIS) values "
                 "(1, 'Conhecimento de transporte', 8, '001', '2026-03-02 00:00:00', 'CTE', '1', '5353'), "
                 "(2, 'Conhecimento de transporte', 8, '001', '2026-03-02 00:00:00', 'CTE', '1', '5353'), "
                 "(3, 'Conhecimento de transporte', 8, '001', '2026-03-02 00:00:00', 'CTE', '1', '5353'), "
                 "(4, 'Conhecimento de transporte', 8, '001', '2026-03-02 00:00:00', 'CTE', null, '5353')",
             })
            Executar(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        outra.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }

    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        login = QStringLiteral("estacao_cte_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacaoCTe"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }

    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    static cte::PedidoDeNumeracao Pedido(qint64 numint, const char *tipo = "1")
    {
        cte::PedidoDeNumeracao p;
        p.Filial = QStringLiteral("01");
        p.Numint = numint;
        p.TipoEmissao = QString::fromLatin1(tipo);
        p.SerieSCAN = QStringLiteral("900");
        return p;
    }

    QString login;
    std::unique_ptr<db::Connection> outra;
};

TEST_F(NumeracaoCTe, DuasEstacoesDoisNumerosSemLacuna)
{
    db::Connection &segunda = OutraEstacao();
    // Neither desk holds the counter in memory: each number is moved and read in the database.
    const auto a = cte::NumerarCTe(ModuloDados->Empresa, Pedido(1));
    const auto b = cte::NumerarCTe(segunda, Pedido(2));
    EXPECT_EQ(a.Numero, 120);
    EXPECT_EQ(b.Numero, 121);
    EXPECT_TRUE(a.Numerado && b.Numerado);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 122);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(distinct [Número]) from NumeracaoCTe where FILIAL = '01' and Modelo = '57'")).toInt(), 2);
    // Generated again, a document keeps its number and its one row.
    const auto de_novo = cte::NumerarCTe(segunda, Pedido(1));
    EXPECT_EQ(de_novo.Numero, 120);
    EXPECT_FALSE(de_novo.Numerado);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NumeracaoCTe")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 122);
}

// Station A holds its numbering transaction open, its number taken, while station B numbers: B
// waits for A's commit (on the server) and takes the next number; no number is given twice, none is skipped,
// and the counter counts both.
TEST_F(NumeracaoCTe, UmaEstacaoNumeraDentroDaTransacaoDaOutra)
{
    db::Connection &segunda = OutraEstacao();
    std::optional<cte::ResultadoDaNumeracao> b;
    std::string erroB;
    std::atomic<bool> bComecou{false}, bTerminou{false}, bTerminouAntesDoCommit{false};
    std::thread estacaoB;
    auto a = Pedido(1);
    a.AntesDoCommit = [&] {
        estacaoB = std::thread([&] {
            bComecou = true;
            try {
                b = cte::NumerarCTe(segunda, Pedido(2));
            } catch (const std::exception &e) {
                erroB = e.what();
            }
            bTerminou = true;
        });
        while (!bComecou)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        bTerminouAntesDoCommit = bTerminou.load();
    };
    const auto ra = cte::NumerarCTe(ModuloDados->Empresa, a);
    if (estacaoB.joinable())
        estacaoB.join();
    ASSERT_TRUE(b.has_value()) << erroB;
    // On the server B could not take the counter while A held it; on SQLite the connections of
    // one process share one session, so B numbers inside A's transaction, after A's number.
    if (!bancoPostgres.isEmpty())
        EXPECT_FALSE(bTerminouAntesDoCommit);
    EXPECT_EQ(ra.Numero, 120);
    EXPECT_EQ(b->Numero, 121);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 122);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 1")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 2")).toInt(), 121);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(distinct [Número]) from NumeracaoCTe where FILIAL = '01' and Modelo = '57'")).toInt(), 2);
}

TEST_F(NumeracaoCTe, ContingenciaNaFilialEmQualquerModo)
{
    auto p = Pedido(1, "3");
    p.NumeracaoPorEstacao = true;
    p.PrimeiraNFE = 40;
    const auto r = cte::NumerarCTe(ModuloDados->Empresa, p);
    EXPECT_EQ(r.Numero, 1);
    EXPECT_EQ(r.Serie, QStringLiteral("900"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFESCAN from FILIAL")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select SERDOC from DOCREC where NUMINT = 1")).toString().trimmed(), QStringLiteral("900"));
    // the normal series per workstation takes the station's number and leaves the branch's
    auto q = Pedido(4);
    q.NumeracaoPorEstacao = true;
    q.PrimeiraNFE = 40;
    const auto s = cte::NumerarCTe(ModuloDados->Empresa, q);
    EXPECT_EQ(s.Numero, 40);
    EXPECT_EQ(s.Serie, QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 120);
}

TEST_F(NumeracaoCTe, NumeroJaTomadoRecusadoSemDeixarNada)
{
    cte::NumerarCTe(ModuloDados->Empresa, Pedido(1));
    // A counter put back (by hand, or by a station numbering from its own stale count).
    Executar(QStringLiteral("update FILIAL set NumeroNFE = 120"));
    EXPECT_THROW(cte::NumerarCTe(ModuloDados->Empresa, Pedido(2)), EErro);
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(NUMDOC, 0) from DOCREC where NUMINT = 2")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL")).toInt(), 120);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from NumeracaoCTe")).toInt(), 1);
    // Without "Numerar notas" a document without number is refused.
    auto p = Pedido(3);
    p.NumerarNotas = false;
    EXPECT_THROW(cte::NumerarCTe(ModuloDados->Empresa, p), EErro);
}

} // namespace
