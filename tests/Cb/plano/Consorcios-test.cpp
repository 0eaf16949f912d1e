// The consortia: the definitions' checks, the month's last day, one firm's lines, and the month's
// distribution into the two firms' company databases of one server, from either firm, refused
// whole where a distribution of the month exists.
#include "Cb/plano/Consorcios.h"
#include "Repositorio/core/Excecoes.h"
#include "database/Esquema.h"
#include "database/procedures/PlanoDeContas.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/SqliteServer.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

// Century years are the trap here: 2100 divides by 100 but not by 400, so its February ends on the
// 28th, while 2000 divides by 400 and keeps the 29th. December must give the 31st of the same
// year, with no step into the next one.
TEST(Consorcios, UltimoDiaDoMes)
{
    const struct {
        int mes, ano;
        QDate ultimo;
    } casos[] = {
        {2, 2024, QDate(2024, 2, 29)}, {2, 2100, QDate(2100, 2, 28)}, {2, 2000, QDate(2000, 2, 29)},
        {2, 2023, QDate(2023, 2, 28)}, {4, 2024, QDate(2024, 4, 30)}, {12, 2024, QDate(2024, 12, 31)},
    };
    // The 10th goes in for each case, neither the first nor the last day, so the result has to
    // come from the month and year alone.
    for (const auto &c : casos)
        EXPECT_EQ(ctb::UltimoDiaDoMes(QDate(c.ano, c.mes, 10)), c.ultimo) << c.mes << "/" << c.ano;
}

// An empty expected text means the definition is accepted. A null percentage counts as zero, so
// null and 100 pass, while 60 and 39.99 make 99.99 and fail on the sum. The pair -1 and 101 does
// add up to 100, so it is refused by the check on the fields themselves and gets their message,
// not the sum's.
TEST(Consorcios, VerificacaoDaDefinicao)
{
    const QString todos = QStringLiteral("Todos os campos são obrigatórios");
    const QString soma = QStringLiteral("Os percentuais da ZRB e da Quenor devem somar 100%");
    const struct {
        const char *nome;
        QVariant zrb, quenor;
        QString erro;
    } casos[] = {
        {"Obra", 100, 0, {}}, {"Obra", 60, 40, {}}, {"Obra", 60, 39.99, soma}, {"Obra", QVariant(), 100, {}},
        {"Obra", -1, 101, todos}, {"", 60, 40, todos},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ctb::VerificarConsorcio(QString::fromUtf8(c.nome), QStringLiteral("01"), QStringLiteral("0900"), QStringLiteral("2101"),
                                          c.zrb, c.quenor),
                  c.erro)
            << c.nome << " " << c.zrb.toString().toStdString() << " " << c.quenor.toString().toStdString();
}

TEST(Consorcios, LinhasDeUmaFirma)
{
    // Lines are compared as text with two decimals, so the expectations don't rest on exact
    // equality of doubles and a failure prints readable rows.
    const auto texto = [](const std::vector<ctb::TLinhaDoConsorcio> &linhas) {
        QStringList r;
        for (const auto &l : linhas)
            r << QStringLiteral("%1|%2|%3").arg(l.Conta, l.Lado).arg(l.Valor, 0, 'f', 2);
        return r;
    };
    // A positive balance is a net debit and a negative one a net credit; both of these are debits.
    const std::vector<ctb::TSaldoDoConsorcio> saldos = {{QStringLiteral("3201"), 1000}, {QStringLiteral("3301"), 500}};
    // 60 % of 1000 is 600 and of 500 is 300, both debits, so the counterpart closes the entry with
    // a credit of 900. It comes last, after the expense accounts in the order they were given.
    EXPECT_EQ(texto(ctb::LinhasDaDistribuicao(saldos, 60, QStringLiteral("2101"))),
              (QStringList{QStringLiteral("3201|D|600.00"), QStringLiteral("3301|D|300.00"), QStringLiteral("2101|C|900.00")}));
    // The other firm's 40 % of the same balances: with the lines above, 600 + 400 and 300 + 200
    // give back the whole of each account, and 900 + 600 the whole 1500.
    EXPECT_EQ(texto(ctb::LinhasDaDistribuicao(saldos, 40, QStringLiteral("2101"))),
              (QStringList{QStringLiteral("3201|D|400.00"), QStringLiteral("3301|D|200.00"), QStringLiteral("2101|C|600.00")}));
    // a net credit stays a credit of its share, a zero a credit of nothing; the counterpart is the
    // shares' sum, a debit when the credits are larger
    EXPECT_EQ(texto(ctb::LinhasDaDistribuicao({{QStringLiteral("3201"), 100}, {QStringLiteral("3301"), -300}, {QStringLiteral("3401"), 0}},
                                              50, QStringLiteral("2101"))),
              (QStringList{QStringLiteral("3201|D|50.00"), QStringLiteral("3301|C|150.00"), QStringLiteral("3401|C|0.00"),
                           QStringLiteral("2101|D|100.00")}));
}

namespace {

// Gives each test two company databases on one server, with the same consortium defined in both
// and February's expenses only in the first. Tests read and seed both through the first firm's
// session and use the second connection only to act as the other firm.
class DistribuicaoDosConsorcios : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base set-up, so the functions are already there for whatever
        // connections that set-up opens.
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        // The base set-up can end without a data module, and a skip or failure there returns only
        // from its own function, so this one has to stop by itself before it dereferences the
        // pointer.
        if (!ModuloDados)
            return;
        // the second firm's company database, on the same server: a file of the server folder, or
        // a schema of the server's database
        if (NoPostgres()) {
            db::Connection servidor(QStringLiteral("criacao"));
            servidor.setConnectionString(ServidorPostgres(bancoPostgres));
            servidor.open();
            // The owner is read from the administrator connection's own string, because the later
            // inserts into this schema run under that login.
            const QString administrador = db::ConnectionString(ModuloDados->EmpresaAdm.connectionString()).userId();
            // PostgreSQL folds unquoted names to lower case, so the quotes keep the capital in the
            // schema's name.
            servidor.executeNative(QStringLiteral("CREATE SCHEMA \"Quenor\" AUTHORIZATION \"%1\"").arg(administrador));
            database::AplicarEsquema(servidor, database::TipoBanco::Empresa, QStringLiteral("Quenor"));
            // Owning the schema gives no rights on tables another login creates in it. The grant
            // covers just the tables that exist when it runs, so it must follow the applying of
            // the schema.
            servidor.executeNative(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA \"Quenor\" TO \"%1\"").arg(administrador));
            // Rights on a table don't extend to its sequences, and an insert that draws a number
            // from one needs them.
            servidor.executeNative(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA \"Quenor\" TO \"%1\"").arg(administrador));
            servidor.close();
        } else {
            db::sqlite::Server servidor(pasta);
            servidor.createDatabase(QStringLiteral("Quenor"));
            servidor.addUser(QStringLiteral("Quenor"), QStringLiteral("admin"), QStringLiteral("admin"));
            database::AplicarEsquema(ModuloDados->EmpresaAdm, database::TipoBanco::Empresa, QStringLiteral("Quenor"));
        }
        // The second firm's connection string is the first's with the catalogue swapped, so server
        // and login stay the same. The key is matched without regard to case or surrounding
        // blanks; if no part carried it, the string would come out unchanged and this connection
        // would open the first firm's database.
        QStringList partes = ModuloDados->Empresa.connectionString().split(u';');
        for (QString &p : partes)
            if (p.trimmed().startsWith(QStringLiteral("Initial Catalog"), Qt::CaseInsensitive))
                p = QStringLiteral("Initial Catalog=Quenor");
        quenor.setConnectionString(partes.join(u';'));
        quenor.open();
        // one session serves both catalogues of the login: the second's tables are named by it
        for (const char *banco : {"Empresa", "Quenor"}) {
            // Both databases get the same firms and the same definition, since a distribution can
            // start from either. This table ties a firm to its database, which is how the calling
            // connection is recognised as one of the two.
            Adm(QStringLiteral("insert into %1..FirmaDoConsorcio (Firma, Banco) values ('ZRB', 'Empresa'), ('Quenor', 'Quenor')").arg(banco));
            // The origin '01' stands for the cost centres that begin with it: 0101 and 0102 count,
            // 0201 does not. What is distributed is written on 0900.
            Adm(QStringLiteral("insert into %1..ConsorciosZRB (IDConsorcio, Nome, CCOrigem, CCDestino, ContraPartida, PercentualZRB, "
                               "PercentualQuenor) values (1, 'Obra Norte', '01', '0900', '2101', 60, 40)")
                    .arg(banco));
        }
        Adm(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2024-01-01 00:00:00')"));
        // Plan numbers differ between the databases on purpose: the first firm's entry must carry
        // 1 and this one's 7, the latest plan begun by 29 February, so neither 6 nor the other
        // database's number can pass unnoticed.
        Adm(QStringLiteral("insert into Quenor..LCBA1Hdr (NUMPLC, Data) values (6, '2022-01-01 00:00:00'), (7, '2024-02-01 00:00:00')"));
        // February's provisions: on the consortium's cost centres 3201 nets 1000 and 3301 500 (600
        // debit, 100 credit); a cost centre outside it, an account outside the groups, a typed
        // entry and March's provision are left out
        Adm(QString::fromUtf8("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (101, '2024-02-05 00:00:00', 'Provisão'), "
                              "(102, '2024-02-20 00:00:00', 'Provisão'), (103, '2024-02-21 00:00:00', 'Comum'), (104, '2024-03-01 00:00:00', 'Provisão')"));
        // Traced by account: 3201 has 700 + 300 = 1000 and 3301 has 600 - 100 = 500. Left out are
        // the 999 on cost centre 0201, the credits on 1101, the 50 of typed entry 103 and the 80
        // of March's entry 104.
        Adm(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, NUMPLC) values "
                           "(101, '3201', 'D', 700, '0101', 1), (101, '1101', 'C', 700, '0101', 1), "
                           "(102, '3201', 'D', 300, '0102', 1), (102, '3301', 'D', 600, '0102', 1), (102, '3301', 'C', 100, '0101', 1), "
                           "(102, '3201', 'D', 999, '0201', 1), (102, '1101', 'C', 800, '0102', 1), "
                           "(103, '3201', 'D', 50, '0101', 1), (104, '3201', 'D', 80, '0101', 1)"));
    }
    // The member is destroyed only after this method, so without the explicit close its connection
    // would still be open while the base takes its set-up down.
    void TearDown() override
    {
        quenor.close();
        ModuloConectado::TearDown();
    }
    // Runs in the first firm's database: a bare table name means that one, and the second's needs
    // the Quenor.. prefix.
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Turns each row into one string with its fields joined by bars. A null prints as the word
    // null, so it can't be mistaken for an empty text, and trimming removes the padding of
    // fixed-width columns.
    static QStringList Linhas(db::Connection &c, const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList campos;
            for (int i = 0; i < d.fieldCount(); ++i)
                campos << (d.field(i).isNull() ? QStringLiteral("null") : d.field(i).asString().trimmed());
            r << campos.join(u'|');
        }
        return r;
    }
    // What a distribution writes, in one database.
    static QStringList Escrito(const char *banco)
    {
        // Both databases are read through the first firm's connection, the name in the query
        // choosing between them. Cost centre 0900 separates written lines from seeded ones: entry
        // 103 is also 'Comum', but sits on 0101.
        db::Connection &c = ModuloDados->Empresa;
        return Linhas(c, QStringLiteral("select h.Data, h.Filial, h.Tipo, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.CONTACC, l.NUMPLC, l.A02_HISTOR "
                                        "from %1..LCBA2Hdr h join %1..LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.Tipo = 'Comum' and "
                                        "l.CONTACC = '0900' order by h.NUMLCT, l.ID")
                                .arg(banco))
               + Linhas(c, QStringLiteral("select IDConsorcio, Mes, Banco from %1..DistribuicaoDeConsorcio order by ID").arg(banco));
    }
    // Returns an empty text when nothing is thrown, so a call that wrongly succeeds fails the
    // comparison with the expected message. Other exception types pass through to the test
    // framework.
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }

    db::Connection quenor{QStringLiteral("Quenor")};
};

const QString kHistorico = QString::fromUtf8("Transferência das despesas do consórcio: Obra Norte no mês 02/2024");

} // namespace

TEST_F(DistribuicaoDosConsorcios, CadaFirmaRecebeSuaParteNoUltimoDiaDoMes)
{
    // The 10th is passed, yet everything written must bear the 29th. The second database holds no
    // provisions in this test, so its 400 and 200 can only come from the expenses of the calling
    // firm's database.
    const QString mensagem = ctb::DistribuirConsorcio(ModuloDados->Empresa, 1, QDate(2024, 2, 10));
    // The calling firm is named first. The entry numbers after the equals signs are left
    // unchecked.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Lançamentos gerados: ZRB="))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral(" Quenor="))) << mensagem.toStdString();
    EXPECT_EQ(Escrito("Empresa"),
              (QStringList{QStringLiteral("29/02/2024|001|Comum|3201|D|600|0900|1|") + kHistorico,
                           QStringLiteral("29/02/2024|001|Comum|3301|D|300|0900|1|") + kHistorico,
                           QStringLiteral("29/02/2024|001|Comum|2101|C|900|0900|1|") + kHistorico,
                           QStringLiteral("1|29/02/2024|Empresa")}));
    // the other firm's share, stamped with the plan of its own database at the month's end
    EXPECT_EQ(Escrito("Quenor"), (QStringList{QStringLiteral("29/02/2024|001|Comum|3201|D|400|0900|7|") + kHistorico,
                                            QStringLiteral("29/02/2024|001|Comum|3301|D|200|0900|7|") + kHistorico,
                                            QStringLiteral("29/02/2024|001|Comum|2101|C|600|0900|7|") + kHistorico,
                                            QStringLiteral("1|29/02/2024|Quenor")}));
}

TEST_F(DistribuicaoDosConsorcios, DuasEstacoesNoMesmoMesUmaERecusadaSemGravarNada)
{
    // the second firm's workstation distributes February from its own database first
    Adm(QString::fromUtf8("insert into Quenor..LCBA2Hdr (NUMLCT, Data, Tipo) values (201, '2024-02-05 00:00:00', 'Provisão')"));
    Adm(QStringLiteral("insert into Quenor..LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, NUMPLC) values "
                                  "(201, '3201', 'D', 1000, '0101', 7)"));
    const QString primeira = ctb::DistribuirConsorcio(quenor, 1, QDate(2024, 2, 1));
    // Stops the test here if the first distribution failed, since the refusal below depends on it.
    ASSERT_TRUE(primeira.startsWith(QStringLiteral("Lançamentos gerados: Quenor="))) << primeira.toStdString();
    const QStringList empresaAntes = Escrito("Empresa"), quenorAntes = Escrito("Quenor");
    ASSERT_EQ(empresaAntes.size(), 3); // ZRB's 60 % of 1000 and its counterpart, and the month's row
    // then the first firm's: refused in its own database, and nothing written in either
    const QString erro = Erro([&] { ctb::DistribuirConsorcio(ModuloDados->Empresa, 1, QDate(2024, 2, 29)); });
    // The number is allotted when the entry is written, so it is read back for the expected
    // message; value(0) gives an empty text if there is no row.
    const QString numero = Linhas(ModuloDados->Empresa, QStringLiteral("select NUMLCT from DistribuicaoDeConsorcio")).value(0);
    EXPECT_EQ(erro, QString::fromUtf8("Já existe o lançamento: %1 da contrapartida 2101 para o mês 02/2024 na base de dados ZRB").arg(numero));
    EXPECT_EQ(Escrito("Empresa"), empresaAntes);
    EXPECT_EQ(Escrito("Quenor"), quenorAntes);
    // Four seeded headers plus the one from the first distribution. Counting headers alone also
    // catches one left behind without lines, which the join in Escrito would not show.
    EXPECT_EQ(Linhas(ModuloDados->Empresa, QStringLiteral("select count(*) from LCBA2Hdr")), QStringList{QStringLiteral("5")});
}

TEST_F(DistribuicaoDosConsorcios, MesSemDespesasEFirmaDesconhecida)
{
    EXPECT_EQ(Erro([&] { ctb::DistribuirConsorcio(ModuloDados->Empresa, 1, QDate(2024, 5, 1)); }),
              QString::fromUtf8("Não há lançamentos do consórcio Obra Norte no mês selecionado."));
    // Changes only the first database's copy. February has expenses to distribute, so the refusal
    // that follows can come only from the missing firm.
    Adm(QStringLiteral("update FirmaDoConsorcio set Banco = 'Outra' where Firma = 'ZRB'"));
    EXPECT_EQ(Erro([&] { ctb::DistribuirConsorcio(ModuloDados->Empresa, 1, QDate(2024, 2, 1)); }),
              QString::fromUtf8("O banco de dados Empresa não é o de nenhuma das firmas dos consórcios"));
    EXPECT_TRUE(Escrito("Quenor").isEmpty());
}
