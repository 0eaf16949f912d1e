// The Sintegra file of a branch and period from a real database: the standard layout byte for
// byte (a period without movement, and a fixture with every common record), a stored model that
// gives the same bytes, the options' conditions, a failure that leaves the older file whole, and
// two connections generating for two branches at once.
#include "fiscal/sintegra/ArquivoFiscalDadosGeracao.h"
#include "fiscal/sintegra/ArquivoFiscalGerar.h"
#include "fiscal/sintegra/ConsultasDoSintegra.h"
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"
#include "SintegraNoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

namespace {

using fiscal::TArquivoFiscalGerar;
using fiscal::TOpcoesDoSintegra;

using namespace arquivo_gerado;

// SetUp leaves a company with branches and places but no documents, so a case that doesn't call
// Movimento works on an empty period. Cases change the inherited opcoes before generating; Gerar
// then runs the whole path to the file, while others call the generator's steps one at a time to
// look at its data sets.
class Sintegra : public SintegraNoBanco {
protected:
    void SetUp() override
    {
        // Three value lists go in: document codes with their fiscal models, branches, and places.
        // The models matter later, as 01 and 55 lead to records 50 and 54, and 08 to the freight
        // records.
        Preparar("('NF', 'Nota fiscal', '01'), ('NFE', 'Nota fiscal eletrônica', '55'), ('CTR', 'Conhecimento rodoviário', '08')",
                 "('01', 'Matriz', '000191', '0623079040081', 'Rua dos Goitacazes', ' 15 ', 'Sala 2', 'Centro', '30190050', "
                 "'Belo Horizonte', 'MG', '3132101000', '3132101001', 'Ana Contadora'), "
                 "('02', 'Filial Dois', '000272', '1860001230099', 'Avenida João César', '400', '', 'Industrial', '32210000', "
                 "'Contagem', 'MG', '3133330000', '', 'Bruno')",
                 "('001', 'Depósito', '01'), ('002', 'Loja', '02')");
    }

    // Branch 01: an entry from a company with two equal items; a sale to a person (a CPF) with
    // freight, a substitution base and an item of 0.29; a freight bill taken in and one issued
    // with the note it carries; a GNRE paid on the period's last day; a day of the ECF. Branch
    // 02: one sale.
    void Movimento()
    {
        // The amounts fit together and are awkward on purpose: sale 2 is 15 of freight plus an
        // item of 0.29, making 15.29, and 18 % of that is 2.75. Its number 2014123 has seven
        // digits, one more than the file's field holds. A change to any of these values also
        // changes the golden file.
        for (const char *sql : {
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, ipi, REDICMS) values "
                 "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 18, 5, 0), "
                 "(11, 'Arruela lisa 8 mm', 'CX', '00', '73182200', '0', 18, 0, 0)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, "
                 "CODFIS, BASECALC, ICM) values "
                 "(1, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 200, 'P', 'NF', 4512, '1', '1102', 0, 0), "
                 "(5, 'Entrada', 'E', 7, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 300, 'P', 'CTR', 88, 'U', '1353', 300, 36)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) values "
                 "(1, 10, 2, 50, 0, 18, 50, '1102', '00'), (1, 10, 2, 50, 0, 18, 50, '1102', '00')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATAVENC, DATAPGTO, VALORLCTO, SITPGTO, \"NúmeroGNRE\", "
                 "\"Referência\", Protocolo) values "
                 "(4, 'GNRE', 'E', 7, '001', '01', '2026-03-20 00:00:00', '2026-03-31 00:00:00', '2026-03-31 16:30:00', 12.5, 'Q', '9000123', "
                 "'2026-02-01 00:00:00', 'PRT-1')",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, "
                 "FRETE, BaseICMSDespInc, BASECALC, ICM, BASESTRIB, ICMSSTRIB) values "
                 "(2, 'Venda', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 15.29, 'P', 'NFE', 2014123, '1', '5102', 15, 15, "
                 "15.29, 2.75, 10, 1.8), "
                 "(3, 'Venda', 'S', 8, '002', '02', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 80, 'P', 'NFE', 77, '1', '5102', 0, 0, 0, 0, 0, 0), "
                 "(6, 'Conhecimento de Transporte', 'S', 8, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 90, 'P', 'CTR', 31, 'U', "
                 "'5353', 0, 0, 90, 10.8, 0, 0)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) values "
                 "(2, 11, 1, 0.29, 0, 18, 0.29, '5102', '00'), (3, 11, 4, 20, 0, 18, 20, '5102', '00')",
                 "insert into docori (NUMINT, CODDOC, NUMDOC, SERDOC, VALOR, DATAEMI) values (6, 'NFE', 555, '1', 1000, '2026-03-11 00:00:00')",
                 "insert into Registro60M (\"Emissão\", Filial, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, VendaBruta, TotalizadorGeral) "
                 "values ('2026-03-15 00:00:00', '01', 1, 10, 5, 0, 150, 12345.67)",
                 "insert into Registro60A (\"Emissão\", Filial, \"SituaçãoAlíquota\", TotalizadorParcial) values "
                 "('2026-03-15 00:00:00', '01', '1800', 100), ('2026-03-15 00:00:00', '01', 'AT', 1)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The ECF rows inserted above carry no serial number, so it comes in through the options.
        opcoes.SerieECF = QStringLiteral("BE0512345");
    }

    // Generates with the current options and returns the file's bytes. Ler gives empty bytes for a
    // file it can't open, so a file that wasn't written shows up as a difference and not as an
    // error. A null connection is passed on as it is.
    QByteArray Gerar(db::Connection *conexao = nullptr)
    {
        TArquivoFiscalGerar g(conexao);
        g.GerarArquivo(opcoes);
        // GerarArquivo has to remove its own work table before it returns; the callers that go
        // step by step do so themselves.
        EXPECT_FALSE(g.TabelaDeTrabalhoCriada());
        return Ler(opcoes.Arquivo);
    }
};

TEST_F(Sintegra, SemMovimentoORegistro90Conta88E99)
{
    const QByteArray bytes = Gerar();
    const QStringList linhas = LinhasDoArquivo(bytes);
    QStringList tipos;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 126) << l.toStdString();
        // Records 88 share their first two characters, so five are taken to tell 88SME from 88SMS.
        tipos << (l.startsWith(QStringLiteral("88")) ? l.left(5) : l.left(2));
    }
    // Even an empty period has the two header records, the two 88 records and the closing 90.
    EXPECT_EQ(tipos, (QStringList{"10", "11", "88SME", "88SMS", "90"}));
    ASSERT_EQ(linhas.size(), 5);
    // From position 30 come pairs of a two-digit type and an eight-digit count: 88 with 2 lines,
    // then 99 with 5, which is the whole file including the 90 itself. After 75 spaces, the last
    // character is the number of records 90, completing 126.
    EXPECT_EQ(linhas[4].mid(30), QStringLiteral("88000000029900000005") + QString(75, u' ') + QStringLiteral("1"));
    // The last line has its line end too.
    EXPECT_TRUE(bytes.endsWith("1\r\n"));
    CompararComEsperado(bytes, "SintegraSemMovimento.txt");
}

TEST_F(Sintegra, UmModeloGravadoIgualAoPadraoDaOsMesmosBytes)
{
    // No model is stored yet, so these bytes come from the standard one and serve as the reference
    // for both rounds below.
    const QByteArray padrao = Gerar();
    const QByteArray modelo = fiscal::ModeloPadraoDoSintegra().Gravar();
    // the company's model, then the branch's own
    for (const char *sql : {"update PARFN set ModeloArquivoFiscalInt = :Modelo", "update FILIAL set ModeloArquivoFiscal = :Modelo where FILIAL = '01'"}) {
        // The model is binary, so it goes in as a parameter and not inside the statement's text.
        db::Dataset d(QStringLiteral("Gravar"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8(sql));
        d.paramByName(QStringLiteral("Modelo")).setValue(modelo);
        d.execSQL();
        // The file of the round before has the same bytes; unless it is removed, a generation that
        // wrote nothing would still pass.
        QFile::remove(opcoes.Arquivo);
        EXPECT_EQ(Gerar(), padrao) << sql;
    }
    // a model the program cannot read says so and writes nothing
    db::Dataset d(QStringLiteral("Gravar"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("update FILIAL set ModeloArquivoFiscal = :Modelo where FILIAL = '01'"));
    // The length is given explicitly, nine letters and three control bytes, so the value is stored
    // as bytes whatever they hold.
    d.paramByName(QStringLiteral("Modelo")).setValue(QByteArray("TfrReport\x01\x02\x03", 12));
    d.execSQL();
    // The company's model stored in the loop's first round is still good. The error therefore also
    // shows that the branch's own model is taken first and that an unreadable one isn't quietly
    // replaced by the company's.
    TArquivoFiscalGerar g;
    try {
        g.GerarArquivo(opcoes);
        ADD_FAILURE() << "an unreadable model was used";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("não é um modelo deste programa"))) << e.what();
    }
    // The file left by the last good generation is untouched, so the model is read before anything
    // is written over it.
    EXPECT_EQ(Ler(opcoes.Arquivo), padrao);
}

// The named positions are checked before the golden file is compared, so that a failure points at
// a rule and not just at differing bytes.
TEST_F(Sintegra, ComMovimento)
{
    Movimento();
    const QByteArray bytes = Gerar();
    const QStringList linhas = LinhasDoArquivo(bytes);
    QStringList r50, r54, r90;
    for (const QString &l : linhas) {
        EXPECT_EQ(l.size(), 126) << l.toStdString();
        if (l.startsWith(QStringLiteral("50")))
            r50 << l;
        else if (l.startsWith(QStringLiteral("54")))
            r54 << l;
        else if (l.startsWith(QStringLiteral("90")))
            r90 << l;
    }
    // The entry and the sale of branch 01; the two freight bills don't appear here. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(r50.size(), 2);
    // The eleven digits of the CPF are filled with zeros to fourteen, and ISENTO with spaces to
    // fourteen.
    EXPECT_EQ(r50[1].mid(2, 28), QStringLiteral("00012345678909ISENTO        ")) << "a CPF has no state registration";
    // In binary floating point 0.29 times 100 is slightly below 29, so plainly cutting the product
    // would write 28.
    EXPECT_EQ(r50[1].mid(56, 13), QStringLiteral("0000000000029")) << "0.29 is 29 cents";
    // Two lines for the entry's items, one for the sale's item and one for the sale's freight.
    ASSERT_EQ(r54.size(), 4);
    // two equal items of one document stay two records, numbered within their document
    EXPECT_EQ(r54[0].mid(34, 3) + r54[1].mid(34, 3) + r54[2].mid(34, 3), QStringLiteral("001002001"));
    // The freight takes the item number 991, apart from the items' own numbering.
    EXPECT_EQ(r54[3].mid(34, 3), QStringLiteral("991"));
    EXPECT_EQ(r54[3].mid(51, 11), QStringLiteral("00000000000")) << "a freight line has no quantity";
    // nine record types: a second record 90, both counting two
    ASSERT_EQ(r90.size(), 2);
    // The last character of each record 90 tells how many there are, so the first can't be
    // finished until the totals are known to need a second.
    EXPECT_TRUE(r90[0].endsWith(QStringLiteral("2")) && r90[1].endsWith(QStringLiteral("2")));
    // The second record goes on with type 75, two lines for the two products moved, and then 99
    // with the 21 lines of the file.
    EXPECT_EQ(r90[1].mid(30, 20), QStringLiteral("75000000029900000021"));
    // Sale 77 would be written as 000077, its number filled to six digits.
    EXPECT_FALSE(bytes.contains("000077")) << "the other branch's sale";
    CompararComEsperado(bytes, "SintegraComMovimento.txt");
}

// The substitution base of a record 54 line divides by its document's items under substitution,
// read for every document in one statement; a model with a band over those sums reads them a
// document at a time, and both write the same lines.
TEST_F(Sintegra, SubstituicaoDosItensLidaDeUmaVezComoPorDocumento)
{
    Movimento();
    // Sale 9 has two lines of product 12 under substitution and one of product 10 outside it.
    // Their values with IPI, 100 + 25.555 + 1.111 + 35, make the document's 161.666, and the third
    // decimals are there to show where cents are cut. The document's base of 70 is 2 × 30 plus 1 ×
    // 10.
    for (const char *sql : {
             "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, ipi, REDICMS) values "
             "(12, 'Lâmpada LED 9 W', 'UN', '10', '85395200', '0', 18, 0, 0)",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, "
             "BASECALC, ICM, BASESTRIB, ICMSSTRIB) values "
             "(9, 'Venda', 'S', 8, '001', '01', '2026-03-13 00:00:00', '2026-03-13 00:00:00', 161.666, 'P', 'NFE', 2014200, '1', '5405', "
             "0, 0, 70, 12.6)",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASESTRIB, CODFIS, CODICMS) values "
             "(9, 12, 2, 50, 0, 18, 0, 30, '5405', '10'), (9, 12, 1, 25.555, 1.111, 18, 0, 10, '5405', '10'), "
             "(9, 10, 1, 35, 0, 18, 35, 0, '5102', '00')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const QByteArray deUmaVez = Gerar();
    QStringList r54;
    // Number 2014200 keeps its last six digits, 014200, which picks out this sale among the other
    // records 54.
    for (const QString &l : LinhasDoArquivo(deUmaVez))
        if (l.startsWith(QStringLiteral("54")) && l.mid(21, 6) == u"014200")
            r54 << l;
    // The whole file is printed on failure, since a wrong count says nothing about which line is
    // missing.
    ASSERT_EQ(r54.size(), 3) << deUmaVez.toStdString();
    // 60 over 100 + 25.55 + 1.11, 10 over the same, nothing for the item outside substitution
    QStringList bases;
    for (const QString &l : r54)
        bases << l.mid(98, 12);
    // Sorting makes the check independent of the order of the lines; texts of equal width filled
    // with zeros sort as numbers do.
    bases.sort();
    // The divisor is 126.66: 60 / 126.66 is 0.4737, written as 47 cents, and 10 / 126.66 is
    // 0.0789, written as 7 because the rest is cut and not rounded to 8.
    EXPECT_EQ(bases, (QStringList{"000000000000", "000000000007", "000000000047"}));

    // the walk comes after every record and prints nothing
    fiscal::TModeloDoArquivoFiscal modelo = fiscal::ModeloPadraoDoSintegra();
    // The band names the detail set of the sums as its data, which brings in the reading by
    // document, while its condition is false for each row, so the layout gains no line. It goes at
    // the end of a copy; the standard model itself isn't changed.
    fiscal::TBandaDoArquivo percorre;
    percorre.Nome = QStringLiteral("PercorreSubstituicao");
    percorre.Dados = QStringLiteral("Reg_54ST");
    percorre.Condicao = QStringLiteral("1 = 0");
    modelo.Bandas.push_back(percorre);
    db::Dataset d(QStringLiteral("Gravar"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("update FILIAL set ModeloArquivoFiscal = :Modelo where FILIAL = '01'"));
    d.paramByName(QStringLiteral("Modelo")).setValue(modelo.Gravar());
    d.execSQL();
    // Without this the file of the first generation could be compared with itself.
    QFile::remove(opcoes.Arquivo);
    const QStringList porDocumento = LinhasDoArquivo(Gerar()), esperadas = LinhasDoArquivo(deUmaVez);
    // Equal sizes are asserted first because the loop uses one index for both lists; comparing
    // line by line then names the line that differs.
    ASSERT_EQ(porDocumento.size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(porDocumento[i], esperadas[i]) << i;
}

TEST_F(Sintegra, EntradasMantemOsCFOPsDeEntrada)
{
    Movimento();
    // Entry 1 is the content of entries, whose codes begin with 1, 2 or 3; entry 2 is that of the
    // outgoing ones, with 5, 6 and 7.
    opcoes.Conteudo = fiscal::ConteudosDoArquivo()[1];
    TArquivoFiscalGerar g;
    // The steps of GerarArquivo are called by hand because the data sets themselves are examined.
    // The order is fixed: the work table for the period, then the sets opened with the options,
    // and the table dropped at the end.
    g.CriarTabelaDeTrabalho(opcoes.DataInicial, opcoes.DataFinal);
    g.AbrirConjuntos(opcoes);
    for (const char *nome : {"Reg_50", "Reg_51", "Reg_53", "Reg_54", "Reg_70"}) {
        db::Dataset &d = *g.Conjunto(QString::fromUtf8(nome));
        int linhas = 0;
        for (d.first(); !d.eof(); d.next(), ++linhas)
            EXPECT_TRUE(QStringLiteral("123").contains(d.fieldByName(QStringLiteral("CODFIS")).asString().left(1))) << nome;
        // Record 53 is empty because just the sale has a substitution base. Record 54 has the
        // entry's two items and no freight line, and the others have one row: the entry, or the
        // freight bill taken in for record 70.
        EXPECT_EQ(linhas, QByteArray(nome) == "Reg_53" ? 0 : QByteArray(nome) == "Reg_54" ? 2 : 1) << nome;
    }
    // Product 11 was only sold, so it drops out together with the outgoing documents.
    EXPECT_EQ(g.Conjunto(QStringLiteral("Reg_75"))->recordCount(), 1) << "the entry's product only";
    // records 60 are not limited by the content
    EXPECT_EQ(g.Conjunto(QStringLiteral("Reg_60M"))->recordCount(), 1);
    // Dropped by hand, since GerarArquivo wasn't the one that ran.
    g.ApagarTabelaDeTrabalho();
}

TEST_F(Sintegra, UmaFalhaNaoGravaEMantemOArquivoAnterior)
{
    Movimento();
    // A good file is written first, so that there is something for the failure to spoil.
    const QByteArray anterior = Gerar();
    ASSERT_FALSE(anterior.isEmpty());
    // Renaming a table the queries read makes the generation fail while it is under way.
    // PostgreSQL folds unquoted names to lower case, hence the quotes there.
    Criar(NoPostgres() ? QStringLiteral("ALTER TABLE \"DOCPAGIT\" RENAME TO \"DOCPAGIT_X\"") : QStringLiteral("ALTER TABLE DOCPAGIT RENAME TO DOCPAGIT_X"));
    TArquivoFiscalGerar g;
    QString erro;
    try {
        g.GerarArquivo(opcoes);
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
    }
    // If nothing was thrown, erro is still empty and this check fails, so the try needs no failure
    // of its own. Case is ignored because the name can come back in lower case.
    EXPECT_TRUE(erro.contains(QStringLiteral("DOCPAGIT"), Qt::CaseInsensitive)) << erro.toStdString();
    // The work table is dropped on the way out of a failure as well.
    EXPECT_FALSE(g.TabelaDeTrabalhoCriada());
    EXPECT_EQ(Ler(opcoes.Arquivo), anterior);
    // The earlier file is the one entry in the folder, so whatever was written on the way has been
    // cleared up.
    EXPECT_EQ(QDir(pastaDosArquivos.path()).entryList(QDir::Files), QStringList{QStringLiteral("SINTEGRA.TXT")}) << "no temporary file left";
}

// Two workstations generating at once each keep their own work table: each file holds only its
// branch, and neither leaves a table behind.
TEST_F(Sintegra, DuasEstacoesAoMesmoTempo)
{
    Movimento();
    // A second connection opened with the same settings is another session on the same database,
    // as another workstation would have.
    db::Connection outra(QStringLiteral("Outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TOpcoesDoSintegra dois = opcoes;
    dois.Filial = QStringLiteral("02");
    dois.Arquivo = pastaDosArquivos.filePath(QStringLiteral("FILIAL02.TXT"));
    TArquivoFiscalGerar um;
    // The two generations interleave in one thread instead of racing: the first creates its table,
    // the second runs from start to end, and then the first reads its own. With a shared table,
    // the second would have replaced or dropped the first one's rows.
    um.CriarTabelaDeTrabalho(opcoes.DataInicial, opcoes.DataFinal);
    QStringList tabelas{um.NomeDaTabelaDeTrabalho()};
    {
        TArquivoFiscalGerar g(&outra);
        g.GerarArquivo(dois);
        // The name can still be read after GerarArquivo has dropped the table.
        tabelas << g.NomeDaTabelaDeTrabalho();
    }
    um.AbrirConjuntos(opcoes);
    // Builds the bytes in memory from the lines, without a file, so the first generation can be
    // checked while its steps are kept apart.
    const QByteArray bytesUm = TArquivoFiscalGerar::Conteudo(um.Linhas(um.ModeloDaFilial(opcoes.Filial), opcoes));
    um.ApagarTabelaDeTrabalho();
    const QByteArray bytesDois = Ler(dois.Arquivo);
    // Each side is checked for its own sale and for the absence of the other's: 014123 belongs to
    // branch 01 and 000077 to branch 02.
    EXPECT_TRUE(bytesUm.contains("014123") && !bytesUm.contains("000077"));
    EXPECT_TRUE(bytesDois.contains("000077") && !bytesDois.contains("014123"));
    EXPECT_TRUE(bytesDois.contains("1860001230099")) << "records 10 and 90 of branch 02";
    EXPECT_NE(tabelas[0], tabelas[1]);
    // Both names are asked for on both connections, because a table that only its own session can
    // see would look gone from the other one. The select has to fail, as a table left empty would
    // still answer.
    for (db::Connection *c : {&ModuloDados->Empresa, &outra})
        for (const QString &t : tabelas)
            EXPECT_THROW(c->execute(QStringLiteral("select count(*) from ") + t), std::exception) << t.toStdString();
}

// Works on the tables of queries and blocks in the program alone, without a database, and so also
// fails when a set is added or moved without its expected list.
TEST(TabelasDoSintegra, ConjuntosBlocosEAjustes)
{
    QStringList nomes, mestres;
    for (const fiscal::TConsultaDoSintegra &c : fiscal::ConsultasDoSintegra()) {
        nomes << QString::fromUtf8(c.Nome);
        // A set without a master has an empty text there, so its first character is enough to
        // tell.
        if (*c.Mestre)
            mestres << QStringLiteral("%1<%2").arg(QString::fromUtf8(c.Nome), QString::fromUtf8(c.Mestre));
    }
    EXPECT_EQ(nomes, (QStringList{"Reg_10_11_90", "Reg_50", "Reg_50Dif", "Reg_51", "Reg_53", "Reg_54", "Reg_54ST", "Reg_55", "Reg_60M", "Reg_60A",
                                  "Reg_60D", "Reg_60I", "Reg_70", "Reg_71", "Reg_74", "Reg_75", "Reg_85", "Reg_88SP02", "Reg_88SP03",
                                  "Reg_88SP03Dif", "Reg_88SP04"}));
    // Each detail is paired with its master as "detail<master", and each stands after that master
    // in the list above.
    EXPECT_EQ(mestres, (QStringList{"Reg_50Dif<Reg_50", "Reg_54ST<Reg_54", "Reg_60A<Reg_60M", "Reg_60D<Reg_60M", "Reg_60I<Reg_60M",
                                    "Reg_88SP03Dif<Reg_88SP03"}));
    QStringList blocos;
    for (const fiscal::TBlocoDoRegistro54 &b : fiscal::BlocosDoRegistro54())
        blocos << QString::number(b.Numero) + (QByteArray(b.Tabela) == "DOCREC" ? QStringLiteral("R") : QStringLiteral("P"));
    // R marks a block that reads DOCREC and P any other; the thirteen blocks are numbered without
    // gaps.
    EXPECT_EQ(blocos, (QStringList{"1R", "2R", "3R", "4R", "5P", "6R", "7R", "8R", "9P", "10P", "11P", "12P", "13R"}));
    // every adjustment finds its lines, for all branches, all states and a content
    const QString conteudo = fiscal::CondicaoDoConteudo(fiscal::ConteudosDoArquivo()[2]);
    EXPECT_EQ(conteudo, QStringLiteral("AND substring(CODFIS,1,1) in ('5', '6', '7')"));
    QStringList ajustados;
    for (const fiscal::TAjusteDaConsulta &a : fiscal::AjustesDasConsultas()) {
        const fiscal::TConsultaDoSintegra &c = fiscal::ConsultaDoSintegra(QString::fromUtf8(a.Conjunto));
        // The two true arguments ask for all branches and all states, so the lines holding those
        // parameters have to be gone from the result. An adjustment that no longer matched its
        // query's text would leave them in.
        const QString depois = fiscal::LinhasAjustadas(c, true, true, conteudo).join(u'\n');
        // a detail keeps its master's branch
        if (!*c.Mestre)
            EXPECT_FALSE(depois.contains(QStringLiteral(":FILIAL"), Qt::CaseInsensitive)) << a.Conjunto;
        EXPECT_FALSE(depois.contains(QStringLiteral(":ESTADO"), Qt::CaseInsensitive)) << a.Conjunto;
        // A zero pointer or position in LinhaDoConteudo means the set isn't limited by content,
        // and the condition must then be absent, not merely unused.
        EXPECT_EQ(depois.contains(conteudo), *a.LinhaDoConteudo != 0) << a.Conjunto;
        ajustados << QString::fromUtf8(a.Conjunto);
    }
    // 18 adjustments for the 21 sets listed above.
    EXPECT_EQ(ajustados.size(), 18);
    // The first content puts no limit on the codes.
    EXPECT_TRUE(fiscal::CondicaoDoConteudo(fiscal::ConteudosDoArquivo()[0]).isEmpty());
}

TEST(TabelasDoSintegra, NaturezasFinalidadesEConteudos)
{
    EXPECT_EQ(fiscal::NaturezasDasOperacoes().size(), 3);
    EXPECT_EQ(fiscal::FinalidadesDoArquivo().size(), 5);
    const std::vector<std::pair<QString, int>> casos{{fiscal::NaturezasDasOperacoes()[2], 3}, {fiscal::FinalidadesDoArquivo()[0], 1},
                                                     {fiscal::FinalidadesDoArquivo()[4], 5}, {fiscal::ConteudosDoArquivo()[1], 0},
                                                     {QString(), 0}, {QStringLiteral("x - 2"), 0}};
    // The number is read from the start of the text: a text that begins otherwise gives 0, even "x
    // - 2" with its digit further on, and so does an empty one.
    for (const auto &[texto, numero] : casos)
        EXPECT_EQ(fiscal::NumeroDoTexto(texto), numero) << texto.toStdString();
}

// Each of the 18 records of the standard layout is 126 characters wide; the model reads back
// as it was written.
TEST(TabelasDoSintegra, RegistrosDoModeloPadrao)
{
    const fiscal::TModeloDoArquivoFiscal &m = fiscal::ModeloPadraoDoSintegra();
    QStringList nomes;
    for (const fiscal::TBandaDoArquivo &b : m.Bandas) {
        // Drops the eight characters that the band names begin with, leaving the record's type.
        nomes << b.Nome.mid(8);
        // The totals band builds its line from counts, so its fields don't add up to the width.
        if (b.Totais)
            continue;
        int largura = 0;
        // A field of width 0 is a literal in quotes and takes its text's length: '10' has four
        // characters, less the two quotes, so it fills two positions.
        for (const fiscal::TCampoDoRegistro &c : b.Campos)
            largura += c.Largura > 0 ? c.Largura : int(c.Expressao.size()) - 2;
        EXPECT_EQ(largura, 126) << b.Nome.toStdString();
    }
    EXPECT_EQ(nomes, (QStringList{"10", "11", "50", "51", "53", "54", "55", "60M", "60A", "60D", "60I", "70", "71", "74", "75", "88SME", "88SMS", "90"}));
    // The model read back is written a second time and the bytes compared, which covers all that
    // is stored without comparing field by field.
    EXPECT_EQ(fiscal::TModeloDoArquivoFiscal::Ler(m.Gravar()).Gravar(), m.Gravar());
}

TEST(TabelasDoSintegra, CamposEFuncoesDosModelos)
{
    using P = fiscal::TCampoDoRegistro::Preenchimento;
    using E = fiscal::TCampoDoRegistro::Escala;
    // The value is given directly, so the expression in campo stays empty.
    struct Caso {
        QVariant valor;
        fiscal::TCampoDoRegistro campo;
        const char *texto;
    };
    // The three flags at the end are rounding, keeping the last characters, and date. Without
    // rounding 12.3456 in thousandths is cut to 12345; with it 1.005 becomes 101, although its
    // binary value lies just below. 2014123 in six positions keeps 014123, while a long text keeps
    // its beginning. A null in a zero-filled field gives zeros.
    const Caso casos[] = {
        {0.29, {QString(), 13, P::Zeros, E::Centesimos, false, false, false}, "0000000000029"},
        {1.005, {QString(), 5, P::Zeros, E::Centesimos, true, false, false}, "00101"},
        {12.3456, {QString(), 6, P::Zeros, E::Milesimos, false, false, false}, "012345"},
        {2.0, {QString(), 11, P::Zeros, E::Milesimos, false, false, false}, "00000002000"},
        {qlonglong(2014123), {QString(), 6, P::Zeros, E::Nenhuma, false, true, false}, "014123"},
        {QStringLiteral("Rua muito comprida demais"), {QString(), 10, P::Espacos, E::Nenhuma, false, false, false}, "Rua muito "},
        {QStringLiteral("090"), {QString(), 4, P::EspacosAEsquerda, E::Nenhuma, false, false, false}, " 090"},
        {QStringLiteral("2026-03-31 16:30:00"), {QString(), 8, P::Espacos, E::Nenhuma, false, false, true}, "20260331"},
        {QDate(2026, 1, 2), {QString(), 8, P::Espacos, E::Nenhuma, false, false, true}, "20260102"},
        {QVariant(), {QString(), 3, P::Zeros, E::Centesimos, false, false, false}, "000"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(fiscal::TextoDoCampo(c.valor, c.campo), QString::fromUtf8(c.texto)) << c.texto;

    // the 14 functions the templates call
    ASSERT_EQ(fiscal::FuncoesDosModelos().size(), 14);
    // The examples stand in the order of FuncoesDosModelos, and the loop matches them by position;
    // a new function needs its example at the same place. INT cuts 12.9 to 12, and ROUND takes 2.5
    // up to 3.
    const std::pair<const char *, const char *> funcoes[] = {
        {"PADLEFT('7', 3, '0')", "007"}, {"PADRIGHT('ab', 4, ' ') + '|'", "ab  |"}, {"COPY('Sintegra', 2, 3)", "int"},
        {"RIGHTCOPY('2014123', 6)", "014123"}, {"TRIM('  x ')", "x"}, {"STR(12)", "12"}, {"INT(12.9)", "12"}, {"ROUND(2.5)", "3"},
        {"IF(1 = 1, 'a', 'b')", "a"}, {"LENGTH('ISENTO')", "6"}, {"YEAROF(DATA)", "2026"}, {"MONTHOF(DATA)", "3"}, {"DAYOF(DATA)", "31"},
        {"REPLICATE(' ', 3) + '1'", "   1"}};
    // Supplies the one name the expressions use, DATA.
    report::MapResolver r;
    r.set(QStringLiteral("DATA"), QDate(2026, 3, 31));
    int i = 0;
    for (const auto &[expressao, esperado] : funcoes) {
        EXPECT_TRUE(QString::fromUtf8(expressao).startsWith(fiscal::FuncoesDosModelos()[i++])) << expressao;
        EXPECT_EQ(report::evaluate(QString::fromUtf8(expressao), r).toString(), QString::fromUtf8(esperado)) << expressao;
    }
}

}

namespace {

// Adds nothing to the fixture; it gives the dialog's case a group name of its own.
class DialogoDoSintegra : public Sintegra {};

// The dialog: a missing date or file refuses with its message and generates nothing; 88SP02
// follows SAPI; OK writes the file and says so.
TEST_F(DialogoDoSintegra, PedeDatasEArquivoEGera)
{
    using fiscal::TArquivoFiscalDadosGeracao;
    int abertas = 0;
    // Takes the place of the operator: it is called with each window that would be shown, acts on
    // it and returns the result with which it closes. It holds for as long as operador is in
    // scope.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        ++abertas;
        // Any other window gives null here; it is recorded as a failure and closed as rejected, so
        // the test can't go on with the wrong one.
        auto *j = qobject_cast<TArquivoFiscalDadosGeracao *>(w);
        EXPECT_TRUE(j);
        if (!j)
            return int(QDialog::Rejected);
        EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Arquivo - Convênio ICMS 57/95 - 31/99: Geração"));
        EXPECT_EQ(j->cbxNaturezaOperacoes->count(), 3);
        EXPECT_EQ(j->cbxFinalidade->count(), 5);
        j->cbxSAPI->setChecked(true);
        j->cbxReg88SP02->setChecked(true);
        // Both boxes are ticked first, so that unticking SAPI has something to undo: 88SP02 has to
        // lose its tick as well as be disabled.
        j->cbxSAPI->setChecked(false);
        EXPECT_FALSE(j->cbxReg88SP02->isChecked() || j->cbxReg88SP02->isEnabled());
        EXPECT_FALSE(j->edtFiltroPorGrupos->isEnabled());
        j->edtNomedoArquivo->clear();
        // EXPECT_THROW checks the type but not the text, so the message is compared inside and the
        // exception thrown on for the outer check.
        EXPECT_THROW(
            {
                try {
                    j->btnGerarClick();
                } catch (const std::exception &e) {
                    EXPECT_STREQ(e.what(), "Data inicial, data final e o nome do arquivo devem ser informados");
                    throw;
                }
            },
            std::exception);
        // The first window ends after the refused click, with the result that click left.
        if (abertas == 1)
            return ui::modalResult(j);
        j->edtFilial->setText(QStringLiteral("01"));
        EXPECT_EQ(j->cbxFilial->currentText(), QStringLiteral("Matriz"));
        j->edtDataInicial->setDate(QDate(2026, 3, 1));
        j->edtDataFinal->setDate(QDate(2026, 3, 31));
        // The two spaces at the end have to be trimmed, as the file is looked for below under the
        // name without them.
        j->edtNomedoArquivo->setText(opcoes.Arquivo + QStringLiteral("  "));
        j->cbxNaturezaOperacoes->setCurrentIndex(2);
        j->btnGerarClick();
        return ui::modalResult(j);
    });
    // Each call opens the dialog once; the first ends with the refusal and the second generates.
    fiscal::GerarArquivoFiscal();
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo)) << "nothing generated without a file name";
    fiscal::GerarArquivoFiscal();
    EXPECT_EQ(abertas, 2);
    EXPECT_FALSE(Ler(opcoes.Arquivo).isEmpty());
    // The message carries the trimmed name.
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Arquivo '%1' foi gerado com sucesso").arg(opcoes.Arquivo)))
        << presenter.texts().join(u'\n').toStdString();
}

}

namespace {

// With the inventory, record 74 lists the stock of the branch's own places before the first
// day and record 75 its products too; a group filter keeps only the groups asked for.
TEST_F(Sintegra, InventarioNosRegistros74E75)
{
    Movimento();
    // Product 11 is left without this group, so the inventory can list product 10 alone.
    ModuloDados->Empresa.execute(QStringLiteral("update REF set TipRef = '01' where Numref = 10"));
    // The period moves to April, after all the movement, so what the sets return comes from the
    // stock and not from documents.
    opcoes.DataInicial = QDate(2026, 4, 1);
    opcoes.DataFinal = QDate(2026, 4, 30);
    opcoes.Inventario = true;
    {
        TArquivoFiscalGerar g;
        g.CriarTabelaDeTrabalho(opcoes.DataInicial, opcoes.DataFinal);
        g.AbrirConjuntos(opcoes);
        db::Dataset &r74 = *g.Conjunto(QStringLiteral("Reg_74"));
        ASSERT_EQ(r74.recordCount(), 1);
        EXPECT_EQ(r74.fieldByName(QStringLiteral("Numref")).asInteger(), 10);
        // March's entry brought in two lines of 2 each.
        EXPECT_DOUBLE_EQ(r74.fieldByName(QStringLiteral("Estoque")).asFloat(), 4.0);
        // The company's eight-digit root followed by the branch's own 000191.
        EXPECT_EQ(r74.fieldByName(QStringLiteral("CNPJ")).asString(), QStringLiteral("12345678000191"));
        EXPECT_EQ(g.Conjunto(QStringLiteral("Reg_75"))->recordCount(), 1) << "the inventoried product, without documents in April";
        const QStringList linhas = g.Linhas(g.ModeloDaFilial(opcoes.Filial), opcoes);
        // The line begins with its type, 74, and then the period's first day, 2026-04-01.
        EXPECT_TRUE(linhas.filter(QRegularExpression(QStringLiteral("^7420260401"))).size() == 1) << linhas.join(u'\n').toStdString();
        g.ApagarTabelaDeTrabalho();
    }
    // Product 10 is in group 01, so asking for 02 leaves nothing, and record 75 has to follow
    // record 74 in that.
    opcoes.FiltroPorGrupos = QStringLiteral("02");
    TArquivoFiscalGerar g;
    g.CriarTabelaDeTrabalho(opcoes.DataInicial, opcoes.DataFinal);
    g.AbrirConjuntos(opcoes);
    EXPECT_EQ(g.Conjunto(QStringLiteral("Reg_74"))->recordCount(), 0);
    EXPECT_EQ(g.Conjunto(QStringLiteral("Reg_75"))->recordCount(), 0);
    g.ApagarTabelaDeTrabalho();
}

}

namespace {

// SAPI: the entries of records 88SP03 and 88SP04 only with its box, the stock of 1 January of
// 88SP02 only with both boxes.
TEST_F(Sintegra, RegistrosDoSAPI)
{
    Movimento();
    // Works on a copy of the options with a new generator and work table for each call, so no box
    // carries over to the next. The count is taken before the table is dropped.
    const auto linhas = [&](const char *nome, bool sapi, bool inventario) {
        TOpcoesDoSintegra o = opcoes;
        o.DataInicial = QDate(2026, 3, 1);
        o.SAPI = sapi;
        o.Registro88SP02 = inventario;
        TArquivoFiscalGerar g;
        g.CriarTabelaDeTrabalho(o.DataInicial, o.DataFinal);
        g.AbrirConjuntos(o);
        const int n = g.Conjunto(QString::fromUtf8(nome))->recordCount();
        g.ApagarTabelaDeTrabalho();
        return n;
    };
    EXPECT_EQ(linhas("Reg_88SP03", true, false), 1) << "the entry of model 01";
    EXPECT_EQ(linhas("Reg_88SP04", true, false), 1) << "the freight bill taken in";
    EXPECT_EQ(linhas("Reg_88SP03", false, false), 0);
    EXPECT_EQ(linhas("Reg_88SP04", false, false), 0);
    // SAPI alone isn't enough for this set, which needs the second box as well.
    EXPECT_EQ(linhas("Reg_88SP02", true, false), 0);
    // no stock before 1 January of the period's year
    EXPECT_EQ(linhas("Reg_88SP02", true, true), 0);
}

}

namespace {

// A day of the ECF: its reduction (60M), partial totals but "AT" (60A), the coupons' items summed
// by product and rate (60D) and one by one, numbered within each coupon (60I).
TEST_F(Sintegra, RegistrosDoECF)
{
    Movimento();
    // The fixture has no document of model 2D, so the coupon's code is added here, through the
    // general connection like the other codes.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('CF', 'Cupom fiscal', '2D')"), false,
                                         &ModuloDados->Geral));
    // Both coupons are of 15 March, the day of the reduction that Movimento inserts, since records
    // 60D and 60I are details of 60M. Product 10 is sold at 18 % in one and under code 60 without
    // a rate in the other, so it can't be summed into one line.
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC) values "
             "(30, 'Venda', 'S', 8, '001', '01', '2026-03-15 09:00:00', '2026-03-15 09:00:00', 30, 'P', 'CF', 501, '1'), "
             "(31, 'Venda', 'S', 8, '001', '01', '2026-03-15 10:00:00', '2026-03-15 10:00:00', 7, 'P', 'CF', 502, '1')",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODICMS) values "
             "(30, 10, 1, 10, 18, 10, 1.8, '00'), (30, 11, 2, 10, 7, 10, 0.7, '00'), (31, 10, 1, 7, 0, 0, 0, '60')",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TArquivoFiscalGerar g;
    g.CriarTabelaDeTrabalho(opcoes.DataInicial, opcoes.DataFinal);
    g.AbrirConjuntos(opcoes);
    const QStringList linhas = g.Linhas(g.ModeloDaFilial(opcoes.Filial), opcoes);
    g.ApagarTabelaDeTrabalho();
    const QStringList d = linhas.filter(QRegularExpression(QStringLiteral("^60D")));
    const QStringList i = linhas.filter(QRegularExpression(QStringLiteral("^60I")));
    ASSERT_EQ(d.size(), 3);
    ASSERT_EQ(i.size(), 3);
    for (const QString &l : d + i)
        EXPECT_EQ(l.size(), 126) << l.toStdString();
    QStringList aliquotas;
    // Takes the product's code and the rate from their fixed positions and trims the filling,
    // giving texts like "10:1800".
    for (const QString &l : d)
        aliquotas << l.mid(31, 14).trimmed() + u':' + l.mid(90, 4).trimmed();
    // Three sums: product 10 at 18 %, product 10 again as F from the item with code 60, and
    // product 11 at 7 %, written 0700.
    EXPECT_EQ(aliquotas, (QStringList{"10:1800", "10:F", "11:0700"}));
    // coupon 501 has items 001 and 002, coupon 502 starts again at 001
    EXPECT_EQ(i[0].mid(33, 9) + i[1].mid(33, 9) + i[2].mid(33, 9), QStringLiteral("000501001000501002000502001"));
    // Of the two partial totals of the day, the one marked AT is left out.
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^60A"))).size(), 1);
}

}
