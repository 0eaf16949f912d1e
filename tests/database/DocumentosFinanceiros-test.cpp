// The payable and receivable documents on a fresh database: their identity, the columns of each
// side, the rows they own, the statements the editor runs on them, and the financial position of
// customers and suppliers.
#include "database/ArquivoSolto.h"
#include "database/BancoDeTeste.h"
#include "database/Esquema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// banco_ is not static, so each test starts on its own database and no documents or identity
// numbers carry over from another test.
class DocumentosFinanceiros : public ::testing::Test {
protected:
    db::Connection &e() { return banco_.empresa(); }

    // The first value of the first row of a T-SQL select, as the program reads it.
    QVariant valor(const QString &sql)
    {
        // An empty result gives an invalid QVariant, which converts to 0, so a lost row shows up
        // as 0 in the comparisons below.
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Returns the number the database gave to the new row. @@identity has to be read on the same
    // connection and before another insert, because the next identity insert replaces it.
    qint64 inserir(const QString &sql)
    {
        e().execute(sql);
        return valor(QStringLiteral("select @@identity")).toLongLong();
    }
    // Gives the declared type in capitals, so that the tests can compare it with one spelling, or
    // nullopt when the table has no such column. The name is matched without regard to case, but
    // its accents must be right.
    std::optional<QString> tipoDaColuna(const QString &tabela, const QString &coluna)
    {
        for (const db::ColumnInfo &c : e().catalog().columns(tabela))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                return c.declaredType.toUpper();
        return std::nullopt;
    }
    testdb::BancoDeTeste banco_;
};

TEST_F(DocumentosFinanceiros, NumeroInternoEIdentidadeLidaAposAInclusao)
{
    for (const QString &tabela : {QStringLiteral("DOCPAG"), QStringLiteral("DOCREC")}) {
        SCOPED_TRACE(tabela.toStdString());
        const qint64 primeiro = inserir(QStringLiteral("insert into %1 (Tipo, SERDOC, NUMDOC, DATAEMI, VALORLCTO) "
                                                       "values ('Comum', 'AB1', 10, '2026-01-10', 12.5)").arg(tabela));
        // This row follows the first with no insert between them, so its number must be exactly
        // one higher.
        const qint64 segundo = inserir(QStringLiteral("insert into %1 (SERDOC, NUMDOC) values ('AB2', 11)").arg(tabela));
        EXPECT_GT(primeiro, 0);
        EXPECT_EQ(segundo, primeiro + 1);
        // The row was stored with 'AB1' and is looked up as 'ab1': text comparison in a select has
        // to ignore case.
        EXPECT_EQ(valor(QStringLiteral("select NUMINT from %1 where SERDOC = 'ab1'").arg(tabela)).toLongLong(), primeiro);
        // A linked payable numbers itself the same way and points back at its origin, a payable
        // or a receivable.
        const QString volta = tabela == QLatin1String("DOCPAG") ? QStringLiteral("DespesaPag") : QStringLiteral("DespesaRec");
        // The linked document goes into DOCPAG in both passes; what changes is the column that
        // points back. In the DOCREC pass DOCPAG already holds three rows from the first pass, so
        // its new number need not relate to the receivable's, and the test finds it through the
        // back reference.
        const qint64 ligado = inserir(QStringLiteral("insert into DOCPAG (Tipo, %1) values ('ISS', %2)").arg(volta).arg(primeiro));
        EXPECT_GT(ligado, 0);
        EXPECT_EQ(valor(QStringLiteral("select NUMINT from DOCPAG where Tipo = 'ISS' and %1 = %2").arg(volta).arg(primeiro)).toLongLong(),
                  ligado);
    }
}

TEST_F(DocumentosFinanceiros, ColunasDeUmLadoSoEstaoNesseLado)
{
    // tabela is the suffix shared by both sides: "" is the document itself and "IT" stands for
    // DOCPAGIT and DOCRECIT. The two flags say on which side the column must exist.
    struct Caso {
        const char *tabela, *coluna;
        bool temPagar, temReceber;
    };
    // Item and detail twins are named after their master: "DOCPAG" + suffix or "DOCREC" + suffix.
    const Caso casos[] = {
        {"", "FORNECEDOR", true, false},       {"", "DESTINAT", false, true},
        {"", "LF_SUBTRIB", true, false},       {"", "LF_SUBSTRB", false, true},
        {"", "ChaveNFE", true, false},         {"", "ChaveNFEEntrada", false, true},
        {"", "DATENT", true, false},           {"", "DATSAI", false, true},
        {"", "DespesaPag", true, false},       {"", "DespesaRec", true, false},
        {"", "qrCodePIX", true, false},        {"", "DocumentoRetentorTF", true, false},
        {"", "SaidaDireta", false, true},      {"", "VendaOrigem", false, true},
        {"", "NUMLANBCO", true, true},         {"", "Cliente", true, true},
        {"", "Obra", true, true},              {"", "NomeObra", false, true},
        {"IT", "Valorcomp", false, true},      {"IT", "Custo médio", true, false},
        {"IT", "NUMESP", false, true},         {"IT", "TIPMOVIT", true, false},
        {"CC", "Obra", true, false},           {"CC", "Reembolsavel", true, false},
        {"VC", "ID_Imagem", true, false},      {"VC", "Conta Para Cobrança", false, true},
    };
    // Both sides are checked for each row, so a column that appears where it should not fails as
    // much as a missing one. For {"IT", "NUMESP", false, true}, DOCPAGIT must not have NUMESP and
    // DOCRECIT must.
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        // Column names carry accents and are read as UTF-8; the table suffixes are plain ASCII,
        // for which Latin-1 is enough.
        const QString coluna = QString::fromUtf8(c.coluna);
        EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCPAG") + QString::fromLatin1(c.tabela), coluna).has_value(), c.temPagar);
        EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCREC") + QString::fromLatin1(c.tabela), coluna).has_value(), c.temReceber);
    }
    // The series has three characters everywhere. The items' short complement and observations
    // are twins by meaning, not by name: a memo and a short text under swapped names.
    for (const char *tabela : {"DOCPAG", "DOCREC", "DOCPAGVC", "DOCRECVC", "docori"})
        EXPECT_EQ(tipoDaColuna(QString::fromLatin1(tabela), QStringLiteral("SERDOC")), QStringLiteral("VARCHAR(3)")) << tabela;
    // COMPLEMENT is the memo in DOCRECIT and the 60-character text in DOCPAGIT, and the longer
    // name is the other way round. Code that copies items between the two sides must therefore
    // pair these columns crosswise, not by name.
    EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCRECIT"), QStringLiteral("COMPLEMENT")), QStringLiteral("TEXT"));
    EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCPAGIT"), QStringLiteral("COMPLEMENT")), QStringLiteral("VARCHAR(60)"));
    EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCPAGIT"), QStringLiteral("Complemento")), QStringLiteral("TEXT"));
    EXPECT_EQ(tipoDaColuna(QStringLiteral("DOCRECIT"), QStringLiteral("COMPLEMENTO")), QStringLiteral("VARCHAR(60)"));
}

// Every owned row carries the document's number; it goes with the document and cannot outlive it.
TEST_F(DocumentosFinanceiros, DetalhesPelaChaveDoDocumento)
{
    struct Caso {
        const char *mestre, *detalhe;  // the detail's insert, %1 standing for the document's NUMINT
    };
    // The column that holds the document's number differs from table to table: NUMINT, NUMDOC,
    // idDOCREC, NUMINTX or Pagamento. Each statement puts %1 in that column, so the same steps can
    // test all of them. Each detail table appears once, which the counts below rely on.
    const Caso casos[] = {
        {"DOCREC", "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, Valorcomp, COMPLEMENT) values (%1, 7, 2, 3.5, 1.25, 'longo')"},
        {"DOCPAG", "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, COMPLEMENT, [Custo médio]) values (%1, 7, 2, 3.5, 'curto', 4)"},
        {"DOCREC", "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, SERDOC, banco) values (%1, '2026-02-01', 10, 'P', 'ABC', 'Itaú')"},
        {"DOCPAG", "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, NUMLANBCO) values (%1, '2026-02-01', 10, 'Q', 5)"},
        {"DOCREC", "insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '1.01', 10)"},
        {"DOCPAG", "insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, Obra, Reembolsavel) values (%1, '01', '1.01', 10, 3, 'S')"},
        {"DOCREC", "insert into docrecba (NUMINT, Data, Valor) values (%1, '2026-03-01', 5)"},
        {"DOCPAG", "insert into DOCPAGOF (NUMINT, FATURA) values (%1, 9)"},
        {"DOCPAG", "insert into CamposLivresPag (Numint, xCampo, xValor) values (%1, 'Contrato', '12/2026')"},
        {"DOCREC", "insert into CamposLivresRec (Numint, xCampo, xValor) values (%1, 'Pedido', 'P-1')"},
        {"DOCREC", "insert into \"ObservaçãoFiscalREC\" (NUMINT, \"Observação\", BaseICMS) values (%1, '000001', 100)"},
        {"DOCPAG", "insert into DocFiscalRefPAG (NUMINT, \"Número\", \"Série\", CHV_DOCe) values (%1, 15, '1', null)"},
        {"DOCPAG", "insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (%1, 7, 40, 200)"},
        {"DOCREC", "insert into docori (NUMINT, CODDOC, NUMDOC, SERDOC, VALOR) values (%1, 'NFE', 1, '001', 50)"},
        {"DOCREC", "insert into DOCRECVND (NUMINT, Vendedor, \"Participação\") values (%1, 30, 100)"},
        {"DOCREC", "insert into DOCRECos (idDOCREC, idOS) values (%1, 4)"},
        {"DOCREC", "insert into NotasdeEmpenho (NUMINT, \"Número\", Data) values (%1, 3, '2026-01-01')"},
        {"DOCREC", "insert into DOCRECConTrpX (NUMINTX) values (%1)"},
        {"DOCPAG", "insert into DOCRECVNDPAG (Pagamento, Venda, Vendedor, Valor, Paga) values (%1, 1, 30, 5, 'N')"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.detalhe);
        const QString mestre = QString::fromLatin1(c.mestre);
        const QString detalhe = QString::fromUtf8(c.detalhe);
        // The table is the third word of the statement: "insert into DOCRECIT (NUMINT, ..." gives
        // DOCRECIT. The statements must keep single spaces up to there. A quoted name keeps its
        // quotes, so it can be put into the count as it is.
        const QString tabela = detalhe.section(QLatin1Char(' '), 2, 2);
        const QString contar = QStringLiteral("select count(*) from ") + tabela;

        // The owner needs no more than a text; its number comes back from the insert and goes into
        // %1 of the detail.
        const qint64 numint = inserir(QStringLiteral("insert into %1 (HISTORICO) values ('dono')").arg(mestre));
        e().execute(detalhe.arg(numint));
        // Exactly one row is expected, because the table was empty before this case.
        EXPECT_EQ(valor(contar).toInt(), 1);
        // Just the document is deleted; the detail has to disappear through its foreign key, with
        // no statement of its own.
        e().execute(QStringLiteral("delete from %1 where NUMINT = %2").arg(mestre).arg(numint));
        EXPECT_EQ(valor(contar).toInt(), 0) << "the rows go with their document";

        // The explicit transaction separates the insert from the check of its key: the row without
        // an owner is accepted by the statement and refused at the commit. A key checked at once
        // would throw in execute, outside the expectation, and fail the test.
        e().beginTransaction();
        // Each case creates a single document, so a number 1000 above the last one belongs to
        // none.
        e().execute(detalhe.arg(numint + 1000));
        EXPECT_ANY_THROW(e().commit()) << "a row of a document that does not exist is refused";
        // SQLite leaves the transaction open when a commit fails on a deferred key, so it has to
        // be rolled back before the next case can begin its own. An error from the rollback itself
        // is ignored, since the count below shows whether the row is gone.
        try {
            e().rollback();
        } catch (...) {
        }
        EXPECT_EQ(valor(contar).toInt(), 0);
    }
}

// The statements the editor and its neighbours run, in their own spelling (case and accents as
// written), find every column they name.
TEST_F(DocumentosFinanceiros, ComandosDoEditorEncontramSuasColunas)
{
    // One payable and one receivable give the statements real numbers to filter by. Most of the
    // tables they read stay empty, which is enough for a test about names.
    const qint64 pagar = inserir(QStringLiteral("insert into DOCPAG (FORNECEDOR, FATURA) values (5, 9)"));
    const qint64 receber = inserir(QStringLiteral("insert into DOCREC (CLIENTE, Tipo) values (1, 'Venda')"));
    e().execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE) values (%1, 7, 1)").arg(pagar));
    // Read straight after the item's insert, so it is the item's own number, used as Id_Item in
    // the update at the end.
    const qint64 item = valor(QStringLiteral("select @@identity")).toLongLong();
    // Besides plain column lists, the statements cover names in brackets with accents, a
    // correlated subquery under a second alias, and a division that runs only when the sum of the
    // factors is above zero.
    const QStringList comandos = {
        QStringLiteral("select * from docpag where numint=%1 and (Tipo is null or Tipo='Comum')").arg(pagar),
        QStringLiteral("select * from docrec where numint=%1 AND Tipo='Venda'").arg(receber),
        QStringLiteral("select * from DOCRECIT where numint=%1 and coalesce(componente,'N')<>'S'").arg(receber),
        QStringLiteral("SELECT NUMDOC, CONTAEV, VALOR,id, VALPREV FROM DOCPAGEV WHERE DOCPAGEV.NUMDOC=%1").arg(pagar),
        QStringLiteral("SELECT NUMDOC, CONTACC, VALOR, CONTAEV, id, VALPREV, NUMPREV, Reembolsavel FROM DOCPAGCC WHERE NUMDOC=%1").arg(pagar),
        QStringLiteral("SELECT NUMDOC, CONTACC, VALOR, CONTAEV, id, VALPREV, NUMPREV, Obra FROM DOCPAGCC WHERE NUMDOC=%1").arg(pagar),
        QStringLiteral("select * from docpagba where numint=%1").arg(pagar),
        QStringLiteral("select * from Docrecvndpag where Pagamento=%1").arg(pagar),
        QStringLiteral("select * from lcba2hdr where ChaveDocpag=%1 and Tipo='Provisão'").arg(pagar),
        QStringLiteral("select * from LCBA2 where a02_numlct=1 order by A02_D_C desc"),
        QStringLiteral("select NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, FAVORECIDO, HISTORICO, CHCOMP, CHBANCO, CHAGENCIA, "
                       "NUMDOC, TICADO from DIARIO where NUMLAN=1"),
        QStringLiteral("select Ident, Codref, Numref, irrf, iss, tipo, codipi from REF where (tipo='S' or EntradaComoServico='S') "
                       "and Inativo='N' order by Ident"),
        QStringLiteral("select Produto, Fator, case when (select sum(Fator) from Composto t where t.NUMREF = c.NUMREF) > 0 "
                       "then Fator / (select sum(Fator) from Composto t where t.NUMREF = c.NUMREF) else 0 end as FatorValor "
                       "from Composto c where NUMREF = 7"),
        QStringLiteral("SELECT NUMINT FROM DOCPAGOF WHERE FATURA=9"),
        QStringLiteral("select * from DOCTRF where chavedocpag=%1").arg(pagar),
        QStringLiteral("select distinct xCampo from CamposLivresPag"),
        QStringLiteral("select [Número], [Descrição] from [CategorizaçãoDespesas]"),
    };
    // valor opens each select, so an unknown table or column throws here. The value is dropped: a
    // select that finds no rows passes.
    for (const QString &sql : comandos) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_NO_THROW(valor(sql));
    }
    // The column is written here as [Custo Médio] and read back as [custo medio], so names have to
    // match regardless of case and accents, in an update as well as in a select. 4.25 has an exact
    // binary form, so nothing is lost to rounding on the way.
    e().execute(QStringLiteral("update docpagit set [Custo Médio] = 4.25 where Id_Item = %1").arg(item));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select [custo medio] from DOCPAGIT where ID_ITEM = %1").arg(item)).toDouble(), 4.25);
}

// A field's value as the lookups show it: dates by their day, numbers without trailing zeros.
QString mostrado(const QVariant &v)
{
    // Null gets a text of its own, so that the cases below can tell a position without a date or
    // value from one that is 0.
    if (v.isNull())
        return QStringLiteral("<nulo>");
    // Dates are handled before the conversion to a number and lose their time, so the expected
    // text is the same whether the view gives a date or a date with midnight.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    bool ok = false;
    // QString::number writes at most six significant digits: 100.0 becomes "100", but 1234567
    // would become "1.23457e+06". Expected amounts in the cases must stay within six digits.
    const double d = v.toDouble(&ok);
    return ok ? QString::number(d) : v.toString();
}

TEST_F(DocumentosFinanceiros, PosicaoFinanceiraDeClientesEFornecedores)
{
    // Customer 2 and supplier 6 never get a document. They show what the views give for somebody
    // who has done no business.
    e().execute(QStringLiteral("insert into CLIENTE (CLIENTE) values (1), (2), (3)"));
    e().execute(QStringLiteral("insert into FORNEC (FORNECEDOR) values (5), (6)"));
    // Customer 1: a cash sale, a sale settled late on both its instalments, a pending one due
    // later, and a cancelled sale and a forecast that do not count.
    inserir(QStringLiteral("insert into DOCREC (CLIENTE, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) "
                           "values (1, '2026-01-10', 100, 100, '2026-01-10', 'Q', '2026-01-10')"));
    // The document row holds the first instalment itself: 100 of the 300, due on 2026-03-01 and
    // paid on 03-11, ten days late. Its number is kept because the second instalment has to point
    // to it.
    const qint64 prazo = inserir(QStringLiteral("insert into DOCREC (CLIENTE, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) "
                                                "values (1, '2026-02-01', 300, 100, '2026-03-01', 'Q', '2026-03-11')"));
    // The other 200 go into DOCRECVC, due on 2026-04-01 and paid on 04-21. These 20 days beat the
    // ten of the first instalment, so the greatest delay is expected with this due date and the
    // value 200, while Atrasos counts both instalments.
    e().execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO) "
                               "values (%1, '2026-04-01', 200, 'Q', '2026-04-21')").arg(prazo));
    // Due in 2099, so it is pending without being late. It still counts as a sale: it is the last
    // one, with 50, and brings the sales on credit to two with 300 + 50 = 350.
    inserir(QStringLiteral("insert into DOCREC (CLIENTE, Tipo, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO) "
                           "values (1, 'Venda', '2026-03-05', 50, 50, '2099-01-01', 'P')"));
    // Dated before the other sales and larger than them: if it counted, it would become both the
    // first sale and the largest one.
    inserir(QStringLiteral("insert into DOCREC (CLIENTE, DATAEMI, VALORLCTO, SITPGTO) values (1, '2025-01-01', 999, 'C')"));
    // A forecast of 777 from 2025 would likewise displace the first sale of 2026-01-10 and the
    // largest of 300.
    inserir(QStringLiteral("insert into DOCREC (CLIENTE, Tipo, DATAEMI, VALORLCTO) values (1, 'Previsão', '2025-06-01', 777)"));
    // Customer 3: one title still pending since 2000.
    inserir(QStringLiteral("insert into DOCREC (CLIENTE, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO) "
                           "values (3, '1999-12-01', 40, 40, '2000-01-01', 'P')"));
    // Supplier 5: a purchase paid five days late, a cash purchase, the payable generated for the
    // first one's retention and an advance, which are not purchases.
    const qint64 compra = inserir(QStringLiteral("insert into DOCPAG (FORNECEDOR, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) "
                                                 "values (5, '2026-01-05', 80, 80, '2026-01-20', 'Q', '2026-01-25')"));
    // No due date is given; a purchase paid on the day of its issue counts as a cash purchase,
    // here the one of 20.
    inserir(QStringLiteral("insert into DOCPAG (FORNECEDOR, DATAEMI, VALORLCTO, SITPGTO, DATAPGTO) "
                           "values (5, '2026-02-10', 20, 'Q', '2026-02-10')"));
    // This payable points back to the purchase through DespesaPag. With 500 paid 151 days after
    // its due date, it would take over both the largest purchase and the greatest delay if the
    // view did not leave it out.
    inserir(QStringLiteral("insert into DOCPAG (FORNECEDOR, Tipo, DespesaPag, DATAEMI, VALORLCTO, VALOR, DATAVENC, SITPGTO, DATAPGTO) "
                           "values (5, 'IRRF', %1, '2026-01-05', 500, 500, '2026-01-01', 'Q', '2026-06-01')").arg(compra));
    // Older and larger than the purchases, so counting it would change the first purchase, the
    // largest one and the number of purchases.
    inserir(QStringLiteral("insert into DOCPAG (FORNECEDOR, Tipo, DATAEMI, VALORLCTO) values (5, 'Adiantamento', '2025-01-01', 900)"));

    // Customer 3's title is unpaid, so its delay runs up to today and grows daily. The expected
    // number is worked out at run time instead of being written into the cases.
    const QString desde2000 = QString::number(QDate(2000, 1, 1).daysTo(QDate::currentDate()));
    // A case names the view, its key column, the person and one column of the result. esperado is
    // text in the form mostrado gives, so dates, amounts, counts and nulls fit in one table.
    struct Caso {
        const char *visao, *chave;
        int pessoa;
        const char *coluna;
        QString esperado;
    };
    // Persons without documents have null dates and amounts but counts of 0. For customer 1 the
    // three valid sales split into one cash sale of 100 and two on credit.
    const Caso casos[] = {
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Primeira Venda", "2026-01-10"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Valor Primeira Venda", "100"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Última Venda", "2026-03-05"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Valor última Venda", "50"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Data maior Venda", "2026-02-01"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Maior Venda", "300"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Data maior atraso", "2026-04-01"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Dias do maior atraso", "20"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Maior atraso", "200"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Vendas a vista", "1"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Valor Vendas a vista", "100"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Vendas a prazo", "2"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Valor Vendas a prazo", "350"},
        {"POSICAOFINANCEIRACliente", "Cliente", 1, "Atrasos", "2"},
        {"POSICAOFINANCEIRACliente", "Cliente", 2, "Primeira Venda", "<nulo>"},
        {"POSICAOFINANCEIRACliente", "Cliente", 2, "Maior atraso", "<nulo>"},
        {"POSICAOFINANCEIRACliente", "Cliente", 2, "Vendas a prazo", "0"},
        {"POSICAOFINANCEIRACliente", "Cliente", 2, "Atrasos", "0"},
        {"POSICAOFINANCEIRACliente", "Cliente", 3, "Data maior atraso", "2000-01-01"},
        {"POSICAOFINANCEIRACliente", "Cliente", 3, "Dias do maior atraso", desde2000},
        {"POSICAOFINANCEIRACliente", "Cliente", 3, "Atrasos", "1"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Primeira compra", "2026-01-05"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Valor Primeira compra", "80"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Última compra", "2026-02-10"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Valor última compra", "20"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Data maior compra", "2026-01-05"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Maior compra", "80"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Data maior atraso", "2026-01-20"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Dias do maior atraso", "5"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Maior atraso", "80"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Compras a vista", "1"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Valor compras a vista", "20"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Compras a prazo", "1"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Valor compras a prazo", "80"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 5, "Atrasos", "1"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 6, "Última compra", "<nulo>"},
        {"POSICAOFINANCEIRAFORNECEDOR", "Fornecedor", 6, "Atrasos", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.visao) + " " + std::to_string(c.pessoa) + " " + c.coluna);
        db::Dataset d;
        d.setConnection(&e());
        // %2 stands for both the column and the parameter, so the first case becomes "where
        // Cliente = :Cliente". The parameter can be looked up by name on the next line because the
        // SQL is set first.
        d.setSql(QStringLiteral("select * from %1 where %2 = :%2").arg(QString::fromLatin1(c.visao), QString::fromLatin1(c.chave)));
        d.paramByName(QString::fromLatin1(c.chave)).setValue(c.pessoa);
        d.open();
        // The view must give one row for the person even without documents. Being an ASSERT, it
        // ends the test before a field is read from an empty result.
        ASSERT_EQ(d.recordCount(), 1);
        EXPECT_EQ(mostrado(d.fieldByName(QString::fromUtf8(c.coluna)).value()), c.esperado);
    }
    // One row per customer and per supplier, with or without documents.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from POSICAOFINANCEIRACliente")).toInt(), 3);
    // Three customers and two suppliers were registered, so several documents for one person must
    // not multiply the rows, and persons without any must not drop out.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from POSICAOFINANCEIRAFORNECEDOR")).toInt(), 2);
}

using ArquivoSolto = testdb::ArquivoSolto;

// Builds the schema up to an earlier revision, registers a supplier and a customer in it and then
// upgrades the same file, to show that the rows survive and that the new views cover them.
TEST(DocumentosFinanceirosNaAtualizacao, BancoDaRevisaoAnteriorGuardaSeusCadastros)
{
    testsupport::PastaTemporaria tmp;
    ArquivoSolto arquivo(tmp.caminho(QStringLiteral("empresa.db")));
    const int ultima = database::RevisaoMaisRecente(database::TipoBanco::Empresa);
    // The revision before the financial documents.
    database::AplicarEsquema(arquivo, QStringLiteral("main"), database::TipoBanco::Empresa, 23);
    // Makes sure the starting point really lacks the documents; if DOCPAG were already there, the
    // upgrade below would prove nothing about adding it.
    ASSERT_TRUE(testdb::linhas(arquivo.h(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'DOCPAG'")).empty());
    // These rows are written before the upgrade, straight through the SQLite handle, and play the
    // part of a company's existing registrations.
    testdb::executar(arquivo.h(), QStringLiteral("INSERT INTO FORNEC (FORNECEDOR, SIGLAFOR) VALUES (5, 'GAM');"
                                                 "INSERT INTO CLIENTE (CLIENTE, SIGLACLI) VALUES (1, 'ALF')"));

    // Without a revision number the call goes on to the latest one, starting from the revision the
    // file already stands at.
    database::AplicarEsquema(arquivo, QStringLiteral("main"), database::TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(arquivo), ultima);
    // SIGLAFOR shows that the old data was kept. FornecedoresSemDocumento was not given in the
    // insert above and must read 'N' on the old row too.
    const auto fornecedor = testdb::linhas(arquivo.h(), QStringLiteral("SELECT SIGLAFOR, FornecedoresSemDocumento FROM FORNEC"));
    ASSERT_EQ(fornecedor.size(), 1u);
    EXPECT_EQ(fornecedor[0][0].toString(), QStringLiteral("GAM"));
    EXPECT_EQ(fornecedor[0][1].toString(), QStringLiteral("N"));
    // The old registrations get their position at once, with nothing bought or sold yet.
    const auto posicao = testdb::linhas(arquivo.h(), QStringLiteral("SELECT Fornecedor, \"Compras a prazo\", Atrasos "
                                                                    "FROM POSICAOFINANCEIRAFORNECEDOR"));
    // The size is asserted first because the lines below index the first row directly.
    ASSERT_EQ(posicao.size(), 1u);
    EXPECT_EQ(posicao[0][0].toInt(), 5);
    EXPECT_EQ(posicao[0][1].toInt(), 0);
    EXPECT_EQ(posicao[0][2].toInt(), 0);
    // The customer registered before the upgrade also has a row in the customers' view, though no
    // sale exists.
    EXPECT_EQ(testdb::linhas(arquivo.h(), QStringLiteral("SELECT Cliente FROM POSICAOFINANCEIRACliente")).size(), 1u);
}

}
