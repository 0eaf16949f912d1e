// The entries register over the fiscal rows of a fixture: one line per kind and code, a
// document's accounting value once, the CFOP as "1.102" where it changes, sheets numbered from
// the first sheet typed with their own totals, the same figures on every pass and engine, the
// rows of each statement its own, and a failure of the rows printing nothing.
#include "fiscal/livros/ApuracaoDoICMS.h"
#include "fiscal/livros/LivrosPorProduto.h"
#include "fiscal/livros/RegistroDeEntradas.h"
#include "fiscal/livros/RegistroDeEntradasP1.h"
#include "fiscal/livros/RegistroDeInventario.h"
#include "fiscal/livros/RegistroDeSaidas.h"
#include "fiscal/livros/TermosDosLivros.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/TextExporter.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "LivroNoBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using testsupport::textos;

namespace {

// Fixture that fills the database with five documents whose amounts are chosen so that a wrong
// rule changes a printed figure. Document 1 adds up on purpose: 10 x 100 plus 5% IPI is 1,050, and
// with the 200 of its second item it gives the 1,250 of VALORLCTO. For branch 01 in March only
// documents 1 and 2 qualify as entries, so most expectations below rest on these two. Changing an
// amount, date or branch here moves figures in several tests and in the expected text files.
class RegistroDeEntradas : public LivroNoBanco {
protected:
    // CADASTRO is written through the Geral connection and everything else through Empresa, so the
    // two inserts cannot be merged into one list.
    void Preencher() override
    {
        // A failed insert leaves this method at once, before any company row is written.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (7, 'Fornecedora Sete', 'SP')"),
                                             false, &ModuloDados->Geral));
        // The statements run one by one in this order. The delete comes before the insert into
        // FILIAL, so that exactly the three branches listed here exist, and LOCAL follows because
        // its rows name those branches.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial Dois', '000272', '654.321', 'Contagem', 'MG'), ('03', 'Filial Tres', '000353', '111', 'Betim', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Obra', '02'), ('003', 'Outro', '03')",
                 // 1: two CFOPs, ICMS and IPI on 1102, other ICMS on 1556; 2: no item, no ICMS at all; 3: the other branch;
                 // 4: a sale, not an entry; 5: cancelled in April, outside the period
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, CODOBS) values "
                 "(1, 'Entrada', 'E', 7, '001', '01', '2026-03-01 00:00:00', '2026-03-02 00:00:00', 1250, 'P', 'NF', 100, '1', '1102', '7'), "
                 "(2, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 09:00:00', 300, 'P', 'NF', 101, '1', '1556', null), "
                 "(3, 'Entrada', 'E', 7, '002', '02', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 500, 'P', 'NF', 102, '1', '1102', null), "
                 "(5, 'Entrada', 'E', 7, '001', '01', '2026-04-01 00:00:00', '2026-04-01 00:00:00', 999, 'P', 'NF', 103, '1', '1102', null)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASEIPI, CODFIS, LF_OUTRAS) values "
                 "(1, null, 10, 100, 5, 12, 1000, 1000, '1102', null), (1, null, 1, 200, 0, 0, 0, 0, '1556', 200), "
                 "(3, null, 1, 500, 0, 18, 500, 0, '1102', null)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values "
                 "(4, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 800, 'P', 'NF', 500, '1', '5102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Checks the register's tables and small functions without a database, so it is a plain TEST and
// not one on the fixture.
TEST(TabelasDoRegistroDeEntradas, MembrosTotaisEFolhas)
{
    // The expected order number beside kind and code joined together: the ICMS members run from 11
    // to 15 and the IPI members from 21 to 23. The sequence matters as well as the content, since
    // the loop compares by position.
    const std::vector<std::pair<int, QString>> membros{{11, "ICMS1"}, {12, "ICMS2"}, {13, "ICMS3"}, {14, "ST4"},
                                                       {15, "DIFA4"}, {21, "IPI1"}, {22, "IPI2"}, {23, "IPI3"}};
    // Fatal on purpose: the loop indexes the member table up to the size of the expected list, so
    // a shorter table must stop here.
    ASSERT_EQ(fiscal::MembrosDoRegistroDeEntradas().size(), membros.size());
    for (size_t i = 0; i < membros.size(); ++i) {
        const fiscal::TMembroDasEntradas &m = fiscal::MembrosDoRegistroDeEntradas()[i];
        EXPECT_EQ(m.Ordem, membros[i].first);
        EXPECT_EQ(QString::fromUtf8(m.ICMIPI) + QString::fromUtf8(m.Codigo), membros[i].second);
    }
    // one marker per member, for the operator's filter
    EXPECT_EQ(fiscal::ConsultaDoRegistroDeEntradas().count(QStringLiteral("/*WHERE*/")), 8);
    // Nine totals give the thirteen variables below, so one total can feed more than one variable.
    // Adding a total means updating both checks.
    EXPECT_EQ(fiscal::TotaisDoRegistroDeEntradas().size(), 9u);
    EXPECT_EQ(fiscal::VariaveisDosTotais(fiscal::TotaisDoRegistroDeEntradas()),
              (QStringList{"TOTCONTABIL", "TOTBASEICM", "TOTICMS", "TOTISENTASICM", "TOTOUTRASICM", "TOTDIFA", "TOTICMDIFA", "TOTST", "TOTICMST",
                           "TOTBASEIPI", "TOTIPI", "TOTISENTASIPI", "TOTOUTRASIPI"}));
    // The grand total's name comes from the sheet total's name by putting GER after the TOT
    // prefix.
    EXPECT_EQ(fiscal::VariavelDoTotalGeral(QStringLiteral("TOTBASEICM")), QStringLiteral("TOTGERBASEICM"));
    // The code may arrive as text, as a number or padded with blanks, and the point goes after the
    // first digit each time. A null text gives an empty text, not a lone point.
    const std::vector<std::pair<QVariant, QString>> cfops{{QStringLiteral("1102"), "1.102"}, {5405, "5.405"}, {QString(), ""}, {QStringLiteral(" 2949 "), "2.949"}};
    for (const auto &[cfop, impresso] : cfops)
        EXPECT_EQ(fiscal::FormatarCFOP(cfop), impresso);
    // The first printed sheet carries the typed number itself, so the sheet is first + page - 1:
    // page 5 of a book starting at 37 is 37 + 5 - 1 = 41.
    EXPECT_EQ(fiscal::NumeroDaFolha(37, 1), 37);
    EXPECT_EQ(fiscal::NumeroDaFolha(37, 5), 41);
}

// Follows documents 1 and 2 through the whole book: detail lines, sheet and grand totals, the
// heading, a repeated pass and a filtered run.
TEST_F(RegistroDeEntradas, UmaLinhaPorTipoEOValorDoDocumentoUmaVez)
{
    fiscal::TRegistroDeEntradas janela(nullptr);
    Periodo(janela, QStringLiteral("01"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The lists from here to DetImposto are parallel: position i is the same printed line in each.
    // Document 1 gives the first three lines (ICMS and IPI for 1102, ICMS for 1556) and document 2
    // the fourth, which prints under ICMS code 3 although it has no item.
    EXPECT_EQ(textos(r, QStringLiteral("DetICMIPI")), (QStringList{"ICMS", "IPI", "ICMS", "ICMS"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCODIGO")), (QStringList{"1", "1", "3", "3"}));
    // The second line is blank because it repeats 1102 within document 1. The fourth prints 1.556
    // again although the line above has the same code, because a new document starts there.
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"1.102", "", "1.556", "1.556"})) << "the CFOP where it changes";
    EXPECT_EQ(textos(r, QString::fromUtf8("DetValorContábil")), (QStringList{"1.250,00", "", "", "300,00"}));
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")), (QStringList{"100", "", "", "101"}));
    // The 200.00 under code 3 shows in the base column of the line, yet the totals below count it
    // in TOTOUTRASICM and not in TOTBASEICM.
    EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"1.000,00", "1.000,00", "200,00", "0,00"}));
    // 12% of 1,000 is 120.00 for ICMS and 5% of 1,000 is 50.00 for IPI. The lines under code 3
    // carry no tax.
    EXPECT_EQ(textos(r, QStringLiteral("DetImposto")), (QStringList{"120,00", "50,00", "0,00", "0,00"}));
    // 1102 and 1556 of one document count its 1,250.00 once
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTCONTABIL")), QStringList{"1.550,00"});
    // The book fits on one sheet, so the sheet total equals the grand total.
    EXPECT_EQ(textos(r, QStringLiteral("FolTOTCONTABIL")), QStringList{"1.550,00"});
    // Only the 1,000.00 of the 1102 ICMS line counts: the IPI line has the same base but its own
    // total, and the 200.00 belongs to the other column.
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTBASEICM")), QStringList{"1.000,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTICMS")), QStringList{"120,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTOUTRASICM")), QStringList{"200,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTIPI")), QStringList{"50,00"});
    EXPECT_EQ(textos(r, QStringLiteral("memFirma")), QStringList{"Firma : Matriz"});
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"CNPJ (MF) : 12345678000191"});
    EXPECT_EQ(textos(r, QStringLiteral("memPeriodo")), QStringList{QString::fromUtf8("Mês ou Período/Ano : 01/03/2026 a 31/03/2026")});
    // a second pass over the same run prints the same figures
    ASSERT_TRUE(tela->Preparar());
    // Totals carried over from the first pass would double this to 3.100,00.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("GerTOTCONTABIL")), QStringList{"1.550,00"});

    // the operator's filter reaches every member
    janela.memFiltro->setPlainText(QString::fromUtf8("Código fiscal: 1556"));
    // A new preview replaces the first one, so the checks that follow ask tela again and no longer
    // use r.
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // One line is left from document 1 and one from document 2. The 1102 lines, both ICMS and IPI,
    // are gone, which needs the condition in the IPI members too.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCFOP")), (QStringList{"1.556", "1.556"}));
}

// Uses branch 03, which has no document in the fixture, so the 125 rows inserted here are the
// whole book. The loop makes them 1000 to 1124, each worth 10.
TEST_F(RegistroDeEntradas, FolhasNumeradasDaPaginaInicialComSeusTotais)
{
    // 125 documents of one line each: five sheets of 30 lines at most
    for (int i = 0; i < 125; ++i)
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, "
                                                    "SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) values (%1, 'Entrada', 'E', 7, '003', '03', "
                                                    "'2026-03-15 00:00:00', '2026-03-15 00:00:00', 10, 'P', 'NF', %1, '1', '1556')")
                                         .arg(1000 + i));
    fiscal::TRegistroDeEntradas janela(nullptr);
    Periodo(janela, QStringLiteral("03"));
    // Any first sheet other than 1 will do; it shows that the printed number comes from this field
    // and not from the page count.
    janela.edtPagIni->setValue(37);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Fatal because pages[4] is read below. 125 lines at 30 a sheet fill four sheets and leave 5
    // lines for the fifth.
    ASSERT_EQ(r.pageCount(), 5);
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("memFolha")), QStringList{"Folha : 37"});
    EXPECT_EQ(textos(r.pages[4], QStringLiteral("memFolha")), QStringList{"Folha : 41"});
    // 30 lines of 10 make 300.00, and the last sheet has 5 lines, so 50.00. A running total would
    // show 1,250.00 there instead.
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("FolTOTCONTABIL")), QStringList{"300,00"}) << "the sheet's own lines";
    EXPECT_EQ(textos(r.pages[4], QStringLiteral("FolTOTCONTABIL")), QStringList{"50,00"});
    // The grand total covers all five sheets: 125 x 10 = 1,250.00.
    EXPECT_EQ(textos(r.pages[4], QStringLiteral("GerTOTCONTABIL")), QStringList{"1.250,00"});
}

// Breaks the rows' statement by renaming a table it reads, then checks that the error comes out of
// Visualizar with its cause and that no preview remains.
TEST_F(RegistroDeEntradas, UmaFalhaDasLinhasFiscaisNaoImprimeEDizPorque)
{
    // the items' table gone from under the rows' statement
    Criar(NoPostgres() ? QStringLiteral("ALTER TABLE \"DOCPAGIT\" RENAME TO \"DOCPAGIT_X\"") : QStringLiteral("ALTER TABLE DOCPAGIT RENAME TO DOCPAGIT_X"));
    // The window is built after the rename, so the failure shows up while the book is being made
    // and not in the fixture.
    fiscal::TRegistroDeEntradas janela(nullptr);
    Periodo(janela, QStringLiteral("01"));
    // the error reaches the window's error boundary, which shows it; no data form is left
    QString erro;
    try {
        // Visualizar hands over a raw pointer that the caller owns, hence the unique_ptr around
        // it.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ADD_FAILURE() << "the book was built";
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    // The message comes from the database engine, so only the table's name is looked for, in
    // either case.
    EXPECT_TRUE(erro.contains(QStringLiteral("DOCPAGIT"), Qt::CaseInsensitive)) << erro.toStdString();
    // Asking again after the failure must throw too, and not hand back a preview half built by the
    // first attempt.
    EXPECT_THROW(janela.ObterTelaDeVisualizacao(), std::exception);
}

// Each statement builds its own rows: two connections reading the book's statement at once for
// two branches each keep their own, on both engines; "Saida" unaccented finds the exits.
TEST_F(RegistroDeEntradas, CadaConexaoComSuasLinhas)
{
    // A second connection to the same database, opened with the first one's connection string. It
    // is declared before the datasets that use it, so it is destroyed after them.
    db::Connection outra(QStringLiteral("Outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // Opens the book's own statement for March and one branch and returns the dataset still open.
    // The dataset is given the connection's address, so the connection passed in must outlive it.
    const auto consulta = [](db::Connection &c, const QString &filial) {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("Entradas"));
        d->setConnection(&c);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(fiscal::ConsultaDoRegistroDeEntradas());
        d->paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        d->paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
        d->paramByName(QStringLiteral("FILIAL")).setValue(filial);
        d->open();
        return d;
    };
    // Gives the document number of every row, repeated where a document has several rows, which
    // makes a missing or doubled row visible.
    const auto numeros = [](db::Dataset &d) {
        QStringList n;
        for (d.first(); !d.eof(); d.next())
            n << d.fieldByName(QString::fromUtf8("Número")).asString();
        return n;
    };
    // Both datasets are open before either is read. Read straight after its own opening, the first
    // would not show whether the second had replaced its rows.
    auto primeira = consulta(ModuloDados->Empresa, QStringLiteral("01"));
    auto segunda = consulta(outra, QStringLiteral("02"));
    // The one opened last is read first, and the first must still hold its own rows: three for
    // document 1 and one for document 2.
    EXPECT_EQ(numeros(*segunda), QStringList{"102"});
    EXPECT_EQ(numeros(*primeira), (QStringList{"100", "100", "100", "101"}));

    db::Dataset saidas(QStringLiteral("Saidas"));
    saidas.setConnection(&ModuloDados->Empresa);
    saidas.setLockType(db::LockType::ReadOnly);
    // The statement gives no branch, so the period and the movement alone select the rows. The
    // comparison value has to stay unaccented, though the book by product prints the word with its
    // accent.
    saidas.setSql(QStringLiteral("select f.NUMDOC, f.DESTORIG, f.MOVIMENTO from FDocfinRegFisNova(:DATAINI, :DATAFIM) f where f.MOVIMENTO = 'Saida'"));
    saidas.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    saidas.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(QDate(2026, 3, 31), QTime(0, 0)));
    saidas.open();
    // The fixture's sale has no DOCRECIT row in this test and must be found all the same.
    ASSERT_FALSE(saidas.eof());
    // Fields are read by position, so these checks follow the order of the select list.
    EXPECT_EQ(saidas.field(0).asString(), QStringLiteral("500"));
    EXPECT_EQ(saidas.field(1).asString(), QStringLiteral("P"));
    saidas.next();
    // Document 4 is the only exit, and the entries of the same month must not appear.
    EXPECT_TRUE(saidas.eof());
}

// Every book's options window and data form read on the operator's company connection, never
// on the administrator's general one.
TEST_F(RegistroDeEntradas, CadaLivroLeNaConexaoDaEmpresa)
{
    // Held by their common base, so one loop covers every kind of book. A book missing from this
    // list is not checked, so a new one has to be added by hand.
    std::vector<std::unique_ptr<fiscal::TLivroFiscal>> janelas;
    janelas.push_back(std::make_unique<fiscal::TRegistroDeEntradas>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeEntradasP1>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeEntradasPorProdutos>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeSaidas>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeSaidasPorProduto>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeApuracaoDoICMS>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TResumoDeApuracaoDoICMS>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeApuracaoDoIPI>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TResumoDeApuracaoDoIPI>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroDeInventario>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRelRegistroInventario>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TRegistroInventarioPorPosse>(nullptr));
    janelas.push_back(std::make_unique<fiscal::TTermosDosLivrosFiscais>(nullptr));
    for (const auto &janela : janelas) {
        // The object's name goes into each message, as the loop alone would not tell which book
        // failed.
        const std::string nome = janela->objectName().toStdString();
        EXPECT_EQ(janela->Campos.connection(), &ModuloDados->Empresa) << nome;
        EXPECT_EQ(janela->qryFilial.connection(), &ModuloDados->Empresa) << nome;
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            // Only the data form is created, with no period typed and no call to Preparar: the
            // test is about which connection the datasets are bound to, not about what they
            // return.
            tela.reset(janela->CriarTelaDeVisualizacao());
        } catch (const std::exception &e) {
            ADD_FAILURE() << nome << ": " << e.what();
            // The failure is already recorded, so the loop goes on and one broken book does not
            // hide the others.
            continue;
        }
        ASSERT_TRUE(tela) << nome;
        const QList<db::Dataset *> consultas = tela->DataSets();
        // Without this check a form with no datasets would pass, because the loop below would have
        // nothing to compare.
        EXPECT_FALSE(consultas.isEmpty()) << nome;
        for (db::Dataset *d : consultas)
            EXPECT_EQ(d->connection(), &ModuloDados->Empresa) << nome << " " << d->name().toStdString();
    }
}

// The book's text file, exported from the window, byte for byte, the same on both engines.
TEST_F(RegistroDeEntradas, ArquivoTexto)
{
    fiscal::TRegistroDeEntradas janela(nullptr);
    // Typing branch 01 keeps document 3 of branch 02 out of the file.
    Periodo(janela, QStringLiteral("01"));
    CompararComOEsperado(janela, QStringLiteral("RegistroDeEntradas.txt"));
}


// Model P1: a line per document and CFOP, its ICMS and IPI values side by side; the document's
// value once; a book of one sheet prints its grand total alone.
TEST_F(RegistroDeEntradas, ModeloP1LadoALado)
{
    fiscal::TRegistroDeEntradasP1 janela(nullptr);
    // No branch is passed here, and document 3 of branch 02 is still absent from the lines
    // expected below.
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Three lines where the other model prints four: the IPI of document 1 shares the line of its
    // 1102 ICMS. The CFOP prints again for document 2, since it is a new document.
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOP")), (QStringList{"1.102", "1.556", "1.556"}));
    EXPECT_EQ(textos(r, QString::fromUtf8("DetNúmero")), (QStringList{"100", "", "101"}));
    EXPECT_EQ(textos(r, QString::fromUtf8("DetValorContábil")), (QStringList{"1.250,00", "", "300,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCodICMS")), (QStringList{"1", "3", "3"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetBaseICMS")), (QStringList{"1.000,00", "200,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetICMS")), (QStringList{"120,00", "0,00", "0,00"}));
    // Only the first line has an IPI value. The others stay blank in these columns and do not
    // print a zero.
    EXPECT_EQ(textos(r, QStringLiteral("DetCodIPI")), (QStringList{"1", "", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetIPI")), (QStringList{"50,00", "", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTCONTABIL")), QStringList{"1.550,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTBASEICM")), QStringList{"1.000,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTOUTRASICM")), QStringList{"200,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerTOTIPI")), QStringList{"50,00"});
    EXPECT_TRUE(textos(r, QStringLiteral("FolTOTCONTABIL")).isEmpty()) << "one sheet: no sheet total";
    ASSERT_TRUE(tela->Preparar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("GerTOTCONTABIL")), QStringList{"1.550,00"}) << "a second pass";
    // The preview is released before the same window is used again for the text file; r must not
    // be read after this.
    tela.reset();
    CompararComOEsperado(janela, QStringLiteral("RegistroDeEntradasP1.txt"));
}

// By product: one line per item of each document, the documents taken once whatever their
// fiscal rows; the exits likewise on the receivables' side.
TEST_F(RegistroDeEntradas, EntradasESaidasPorProduto)
{
    // Gives the fixture's items a product, since this book prints one. Each update picks its row
    // by document and CFOP, which is unique within document 1. The sale gets one item of 2 x 300.
    for (const char *sql : {
             "insert into REF (Numref, Ident, Codref, Unidade, Tipo) values (1, 'Parafuso', 'P1', 'UN', 'G'), (2, 'Porca', 'P2', 'UN', 'G')",
             "update DOCPAGIT set NUMREF = 1 where NUMINT = 1 and CODFIS = '1102'",
             "update DOCPAGIT set NUMREF = 2 where NUMINT = 1 and CODFIS = '1556'",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS) values (4, 2, 2, 300, 18, 600, '5102')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    fiscal::TRegistroDeEntradasPorProdutos entradas(nullptr);
    Periodo(entradas);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela;
    try {
        tela.reset(entradas.Visualizar());
    } catch (const std::exception &e) {
        // The texts collected by the presenter are added to the failure, because a message shown
        // to the operator may say more than the exception.
        FAIL() << e.what() << presenter.texts().join(u'\n').toStdString();
    }
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // document 1 has three fiscal rows: its two items print once each
    EXPECT_EQ(textos(r, QStringLiteral("DetIDENT")), (QStringList{"Parafuso", "Porca"}));
    // The item's value includes its IPI: 10 x 100 plus 5% is 1,050.00. With the 200.00 of the
    // second item, the total is again the document's 1,250.00.
    EXPECT_EQ(textos(r, QStringLiteral("DetValor")), (QStringList{"1.050,00", "200,00"}));
    // The second item shows no base here, its 200.00 being in the other column, whereas the book
    // by document prints that amount as the line's base.
    EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"1.000,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetICM")), (QStringList{"120,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetOutras")), (QStringList{"0,00", "200,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCFOPImpresso")), (QStringList{"1.102", "1.556"}));
    EXPECT_EQ(textos(r, QStringLiteral("GerValor")), QStringList{"1.250,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerICM")), QStringList{"120,00"});
    EXPECT_EQ(textos(r, QStringLiteral("GerOutras")), QStringList{"200,00"});
    tela.reset();
    CompararComOEsperado(entradas, QStringLiteral("RegistroDeEntradasPorProdutos.txt"));

    fiscal::TRegistroDeSaidasPorProduto saidas(nullptr);
    Periodo(saidas);
    tela.reset(saidas.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIDENT")), QStringList{"Porca"});
    // The value comes from the item, 2 x 300 = 600.00, and not from the document's 800. The tax is
    // 18% of 600, so 108.00.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")), QStringList{"600,00"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetICM")), QStringList{"108,00"});
    // value(0) gives an empty text when nothing was printed, so a missing heading fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabDATMOV")).value(0), QString::fromUtf8("Saída"));
    // the operator's filter lands on the derived table
    entradas.memFiltro->setPlainText(QStringLiteral("IDENT: Porca"));
    try {
        tela.reset(entradas.Visualizar());
    } catch (const std::exception &e) {
        FAIL() << e.what() << presenter.texts().join(u'\n').toStdString();
    }
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIDENT")), QStringList{"Porca"});
    // a branch without documents prints the head and a zero total
    saidas.edtFilial->setText(QStringLiteral("03"));
    // Answers Yes to this one question, matched by its exact text, and leaves any other message
    // without an answer from here. Rewording the question in the program means changing it here
    // too.
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == QStringLiteral("Nenhum registro foi selecionado. Continuar ?"))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    tela.reset(saidas.Visualizar());
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Preparado().pageCount(), 1);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("GerValor")), QStringList{"0,00"});
}

}
