// The layout 2.00 invoice text built from documents of a real company database: golden files
// byte for byte, the key and its check digit, the ICMS variants as a table of cases, the checks
// before the build and the refusals that name the field.
#include "Repositorio/core/Excecoes.h"
#include "database/procedures/Numeracao.h"
#include "nfe/v2/ConstrutorNfeV2.h"
#include "nfe/v2/GeracaoNfeV2.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "tributos/DigitoNFe.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

// named: the folder's tests are built as one file
namespace testes_nfe_v2 {

using nfe::Registro;
using nfe::v2::DadosNfeV2;
using nfe::v2::PedidoNfeV2;
using nfe::v2::RecusaNfeV2;

// A file that cannot be opened reads as empty, so a golden file that does not exist shows up as a
// difference from the generated text and not as an error of its own.
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComEsperado(const QByteArray &gerado, const QString &nome)
{
    // TESSELA_SOURCE_DIR must hold the root of the source tree; when it is unset the path starts
    // at /tests and the golden files are not found there.
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/v2/golden/") + nome;
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        // The QFile lives in this block alone: its destructor flushes and closes the file before
        // Ler opens it again below. When writing anew, the comparison therefore reads back what
        // was just written and no longer tells anything about the content.
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        f.write(gerado);
    }
    EXPECT_EQ(gerado, Ler(esperado)) << esperado.toStdString();
}

// Well formed, and every element's text read back as it was written on its line.
void LidoDeVoltaSemMudanca(const QByteArray &xml)
{
    // Two lists of "name=text" are built from the same bytes: this one by cutting lines with a
    // pattern, the other with an XML parser. They agree only if each leaf element sits alone on
    // its line and its text means the same to a parser as it does to the eye.
    QStringList escritos;
    // A leaf is an opening tag, its text and the same closing tag (\1) on one line. Names are
    // letters only and carry no attributes: a leaf named with a digit would be seen by the parser
    // but not here, and the lists would differ.
    static const QRegularExpression folha(QStringLiteral("^ *<([A-Za-z]+)>(.*)</\\1>$"));
    for (const QString &linha : QString::fromUtf8(xml).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (const auto m = folha.match(linha); m.hasMatch())
            escritos << m.captured(1) + u'=' + m.captured(2);
    QXmlStreamReader r(xml);
    QStringList lidos;
    QString nome, texto;
    // True from a start tag to the next end tag, which makes only the innermost element count. In
    // <a><b>x</b></a> the start of b replaces the name a, the end of b records "b=x" and clears
    // the flag, and the end of a records nothing. The line break and spaces between the two start
    // tags are dropped by texto.clear().
    bool folhaAberta = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            nome = r.name().toString();
            texto.clear();
            folhaAberta = true;
        } else if (r.isCharacters() && folhaAberta) {
            // Appended, not assigned, because the reader may deliver one element's text in several
            // pieces.
            texto += r.text();
        } else if (r.isEndElement()) {
            if (folhaAberta)
                lidos << nome + u'=' + texto;
            folhaAberta = false;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    // Without a minimum, a text in which neither side found a leaf would compare two empty lists
    // and pass.
    EXPECT_GT(lidos.size(), 50);
    EXPECT_EQ(lidos, escritos);
}

// Runs f and returns the message of the refusal it throws, or an empty string when it throws none.
// A test that looks for a fragment thus fails when nothing was refused, and one that expects an
// empty text checks that the data passed. Exceptions of other types are not caught here and fail
// the test in GoogleTest.
QString Recusa(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RecusaNfeV2 &e) {
        return e.Mensagem;
    }
    return {};
}

// Loads one small company before each test, and the tests refer to its documents by NUMINT: 4568
// the complete sale, 4569 its complement, 4570 the sale of the Simples branch, 4572 a return of
// entry 5001, and 5002 the import. A test changes rows through Geral and Empresa and then calls
// Texto, which reads, checks and builds as one step. The expected texts depend on these rows, so a
// change to one of them may also need new golden files.
class ConstrutorNfeV2 : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // the records' keys come from the program's numbering procedures
        database::RegistrarProcedimentosDeNumeracao();
        // A skip or a fatal failure in the base SetUp returns from that function only; GoogleTest
        // does not stop this one. Without the check, the statements below would run on a module
        // that may not be connected.
        if (IsSkipped() || HasFatalFailure())
            return;
        // People are registered here and take their roles in the company's tables by the same
        // number: 10 is the customer, 20 the carrier, 30 and 40 the suppliers. Person 30 has no
        // CNPJ and the state EX, which is what gives the import its empty CNPJ and the EXTERIOR
        // city. The "&" in the name of person 10 is there to be replaced in the text.
        Geral({
            "delete from Estados where Estado in ('SP', 'RJ', 'EX')",
            "insert into Estados (Estado, Nome) values ('SP', 'São Paulo'), ('RJ', 'Rio de Janeiro'), ('EX', 'Exterior')",
            "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP'), (3304557, 'Rio de Janeiro', 'RJ')",
            "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil'), (2496, 'Estados Unidos')",
            "insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria adquirida de terceiros'), "
            "('5202', 'Devolução de compra para comercialização'), ('1102', 'Compra para comercialização'), ('3102', 'Compra do exterior')",
            "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, TELEFONE, EMAIL) values "
            "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', '  ', 'Bela Vista', 'Rio de Janeiro', 'RJ', "
            "'20000000', 'Brasil', '2130000000', 'compras@silvaefilhos.com.br'), "
            "(20, 'Transportes Rápidos Ltda', '44555666000199', '220033440', 'Rua do Porto', '15', 'Galpão 2', 'Centro', 'Santos', 'SP', null, 'Brasil', null, null), "
            "(30, 'Overseas Trading Inc', null, null, '5th Avenue', '200', null, 'Manhattan', 'New York', 'EX', '10001', 'Estados Unidos', null, null), "
            "(40, 'Fornecedor Paulista Ltda', '55666777000188', '330044550', 'Rua B', '2', null, 'Centro', 'São Paulo', 'SP', null, 'Brasil', null, null)",
        });
        // The statements run in order, and later ones rely on earlier ones, such as the update
        // that links sale 4568 to record 501 and its key. A branch's CNPJ is RaizCNPJ followed by
        // ESTAB: 12345678 and 000195 give 12345678000195, and branch 02 gives 12345678000276. The
        // counter of branch 01 stands at 124 although notes 124 and 125 exist, which the numbering
        // test needs.
        Empresa({
            "delete from FILIAL",
            "update PEMPRESA set CGC = '12345678000195'",
            "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, \"InscriçãoMunicipal\", CNAE, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, "
            "CIDADE, ESTADO, TELEFONE, AmbienteNFe20, \"TipoImpressãoDANFE\", OptanteSimplesNacional, NumeroNFE) values "
            "('01', 'Tessela Comércio Ltda', '000195', '12345678', '110042490115', '12345', '4789099', 'Rua Augusta', '1500', 'Sala 3', "
            "'Consolação', '01304001', 'São Paulo', 'SP', '1132100000', '1', '1', 'N', 124), "
            "('02', 'Tessela Simples', '000276', '12345678', '110042490116', null, null, 'Rua B', '10', null, "
            "'Centro', '01304002', 'São Paulo', 'SP', null, '1', '1', 'S', 1)",
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Loja do Simples', '02')",
            "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
            "insert into FORNEC (FORNECEDOR, CONTICMS, eProdutorRural) values (30, 'N', 'N'), (40, 'S', 'N')",
            "insert into TRANSPORTADORA (Transportadora, Placa) values (20, 'ABC1234')",
            "insert into OBSERV (CODOBS, DESCOBS) values ('OB1', 'Empresa de pequeno porte & optante'), ('OB2', 'IPI conforme tabela')",
            "insert into REF (Numref, Ident, Unidade, Codipi, Origem, Fornecedor, EnquadramentoIPI, \"CódigoGtin\", MVA, \"CST_IPISaída\", \"CST_IPIEntrada\") values "
            "(1, 'Parafuso sextavado', 'UN', '73181500', '0', 40, '999', '7890000000017', null, '53', '03'), "
            "(2, 'Porca sextavada', 'CX', '73181600', '0', 40, '999', null, 40, '53', '03')",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (501, '5', '35150612345678000195550010000001231000045688')",
            // The complete sale: two items (the key orders them), a component that is no item, the
            // expenses on the second item at the document's rate, a carrier with its vehicle and
            // volumes, two instalments, the observations and the place of shipment.
            "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DATSAI, DATAVENC, VALOR, SITPGTO, "
            "BASECALC, ICM, TOTITENS, IPI, FRETE, SEGURO, DESPESAS, ALIQICMS, BaseICMSDespInc, ICMSDespInc, PIS, COFINS, LF_OUTRAS, "
            "TRANSPORTE, UFPLACA, ESPECIE, QTDETRP, PESOLIQ, PESOBRT, Respfrete, CODOBS, CODOBSIPI, ComplementoCodobs, UFEmbarque, LocalEmbarque) values "
            "(4568, 'Venda', '001', '01', '5102', 'NFE', '1', 123, 10, '2015-06-10 09:30:00', '2015-06-10 14:05:07', '2015-07-10', 420, 'P', "
            "800, 132, 720, 20, 60, 40, 0, 18, 100, 18, 3.3, 15.2, 20, "
            "20, 'SP', 'Caixa', 3, 10.5, 11, '0', 'OB1', 'OB2', 'Entregar na doca 2', 'SP', 'Porto de Santos')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, IPI, BASEIPI, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
            "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS, Componente, COMPLEMENTO, DescontoItem, PedidoCliente, ItemPedidoCliente) values "
            "(12, 4568, 2, 1, 500, '10', 18, 500, 90, 0, 0, '01', 500, 0.65, 3.25, '01', 500, 3, 15, 'N', null, 0, null, null), "
            "(11, 4568, 1, 2, 100, '00', 12, 100, 12, 10, 100, '04', 0, 0, 0, '04', 0, 0, 0, 'N', 'M8 zincado', 1.5, 'PC-77', ' 3'), "
            "(13, 4568, 2, 4, 1, '00', 18, 1, 0.18, 0, 0, '01', 1, 1.65, 0.0165, '01', 1, 7.6, 0.076, 'S', null, 0, null, null)",
            "update DOCRECIT set BASESTRIB = 700, ICMSSTINC = 36 where ID_ITEM = 12",
            "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SERDOC) values (4568, '2015-09-10', 200, 'B'), (4568, '2015-08-10', 200, 'A'), "
            "(4568, '2015-10-10', 0, 'C')",
            // The complementary note of the sale's ICMS and IPI, which refers to the sale's key.
            "update DOCREC set ID_DADOSNFE20 = 501 where NUMINT = 4568",
            "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DocSaidaEstornado, "
            "NumrefNFComplementar, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, IPI, BASEIPI, SITPGTO, VALOR, DATAVENC, Respfrete) values "
            "(4569, 'Nota complementar', '001', '01', '5102', 'NFE', '1', 124, 10, '2015-06-20 10:00:00', 4568, 1, '00', '0', 100, 18, 18, 5, 50, "
            "'C', 23, '2015-06-20', '1')",
            // The Simples branch's sale: the credit of 1.25 % on 10 x 5.00; three PIS of 0.333.
            "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, Respfrete) values "
            "(4570, 'Venda', '002', '02', '5102', 'NFE', '1', 7, 10, '2015-06-11 10:00:00', '9')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CSOSN, \"AlíquotaAplicávelSN\", CST_PIS, PIS, CST_COFINS, COFINS, Componente) values "
            "(21, 4570, 1, 10, 5, '41', '101', 1.25, '01', 0.0333, '01', 0.0333, 'N'), "
            "(22, 4570, 1, 1, 5, '41', '102', null, '01', 0.333, '01', 0.333, 'N'), "
            "(23, 4570, 1, 1, 5, '41', '500', null, '01', 0.333, '01', 0.333, 'N')",
            // An import from abroad: its declaration and import tax on every item.
            "insert into DOCPAG (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI, DATENT, \"DocumentoImportação\", "
            "DataRegistroDI, \"LocalDesembaraço\", \"UFDesembaraço\", \"DataDesembaraço\", \"CódigoExportador\", \"ImpostoImportação\", Respfrete) values "
            "(5002, 'Compra', '001', '01', '3102', 'NFE', '1', 55, 30, '2015-06-26 08:00:00', '2015-06-26 08:00:00', '1501234567', '2015-06-20', "
            "'Porto de Santos', 'SP', '2015-06-25', 'OVT01', 52, '1')",
            "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICMS, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
            "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS, \"BaseImpostoImportação\", DespesasAduaneiras, \"ImpostoImportação\", \"IOFImportação\") values "
            "(1, 5002, 1, 10, 45.5, '00', 18, 45.5, 8.19, '50', 45.5, 2.1, 0.9555, '50', 45.5, 9.65, 4.3908, 40, 1.5, 5.2, 0.1)",
            // A return of an entry NF-e whose key was never typed in.
            "insert into DOCPAG (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI) values "
            "(5001, 'Compra', '001', '01', '1102', 'NFE', '1', 77, 40, '2015-06-01')",
            "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DocEntradaEstornado) values "
            "(4572, 'Devolução', '001', '01', '5202', 'NFE', '1', 125, 40, '2015-06-12 10:00:00', 5001)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values (31, 4572, 1, 3, 9.99, '41', '07', '07', 'N')",
        });
    }
    void TearDown() override
    {
        // The second connection is closed first, while what the base class set up is still in
        // place.
        outra.reset();
        ModuloConectado::TearDown();
    }
    // A second workstation: its own connection to the company, its own transactions.
    db::Connection &OutraEstacao()
    {
        // Each call replaces the connection made by the one before, so a reference returned
        // earlier is no longer valid after a second call.
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(ModuloDados->Empresa.connectionString());
        outra->open();
        return *outra;
    }
    // Returns the first column of the first row, read through a dataset opened for this call, so
    // no earlier result is reused. No row gives an empty QVariant: toInt() makes it 0, and
    // isNull() is true for it just as for a database null.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // Empty until OutraEstacao is called; most tests work without it.
    std::unique_ptr<db::Connection> outra;

    // Writes to the general database, which holds people, cities, states and document kinds;
    // documents, branches and products go through Empresa. The literals are UTF-8, so accented
    // table and column names need fromUtf8.
    void Geral(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
    }
    void Empresa(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // The kind is given by the test and not read from the row, so one document can be asked for
    // under a kind other than its stored TIPO. Filial is 01 for every request, even for sale 4570,
    // whose row belongs to branch 02: the Simples groups expected for it show that the tax regime
    // follows the document.
    static PedidoNfeV2 Pedido(qint64 numint, const QString &tipo, const QString &tabela = QStringLiteral("DOCREC"))
    {
        PedidoNfeV2 p;
        p.Numint = numint;
        p.Tabela = tabela;
        p.Tipo = tipo;
        p.Serie = QStringLiteral("1");
        p.Filial = QStringLiteral("01");
        return p;
    }
    // Reads the rows, checks them and builds the lines, in that order, so a refusal may come from
    // any of the three steps and reaches the caller as it was thrown. The reading goes through
    // EmpresaAdm, while Empresa() writes through ModuloDados->Empresa.
    QByteArray Texto(const PedidoNfeV2 &p)
    {
        const DadosNfeV2 d = nfe::v2::LerDadosNfeV2(ModuloDados->EmpresaAdm, p);
        nfe::v2::ValidarDados(d, p);
        return nfe::v2::TextoDasLinhas(nfe::v2::MontarXMLNFe(d, p)).toUtf8();
    }
};

// The 43 digits are 35, 1506, 12345678000195, 55, then the series as 001, the number as 000000123,
// the emission type 1 and the internal number as 00004568. With weights 2 to 9 repeated from the
// right they add up to 575; 575 modulo 11 is 3, and 11 - 3 gives the check digit 8.
TEST_F(ConstrutorNfeV2, AChaveTemSeuDigitoERecusaUmaParteQueNaoCabe)
{
    const QString chave = nfe::v2::ChaveDeAcessoV2(QStringLiteral("35"), QStringLiteral("1506"), QStringLiteral("12345678000195"), QStringLiteral("1"),
                                                   QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("4568"));
    EXPECT_EQ(chave, QStringLiteral("3515061234567800019555001000000123100004568"));
    EXPECT_EQ(CalculaDigitoNFe(chave), 8);
    struct Caso {
        const char *Serie, *Numero, *Codigo, *Trecho;
    };
    // Three parts are one digit too long for their place in the key: a series of 4 for 3, a number
    // of 10 for 9, an internal number of 9 for 8. The last case has the right length but is not a
    // digit. Cutting a part to fit would give the key of another document, so each must be refused
    // by name.
    for (const Caso &c : {Caso{"1234", "123", "4568", "a série"}, Caso{"1", "1234567890", "4568", "o número (\"1234567890\")"},
                          Caso{"1", "123", "123456789", "o número interno"}, Caso{"A", "123", "4568", "a série"}}) {
        const QString m = Recusa([&] {
            nfe::v2::ChaveDeAcessoV2(QStringLiteral("35"), QStringLiteral("1506"), QStringLiteral("12345678000195"), QString::fromLatin1(c.Serie),
                                     QString::fromLatin1(c.Numero), QStringLiteral("1"), QString::fromLatin1(c.Codigo));
        });
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.Trecho))) << m.toStdString();
    }
    // The document's own key: "NFe" and its 44 digits; a series of four digits refuses it.
    const QByteArray xml = Texto(Pedido(4568, QStringLiteral("Venda")));
    EXPECT_TRUE(xml.contains("<infNFe Id=\"NFe35150612345678000195550010000001231000045688\" versao=\"2.00\" >\r\n"));
    // Only the reader is called here: the refusal must already come from LerDadosNfeV2, before the
    // checks and the build.
    PedidoNfeV2 longa = Pedido(4568, QStringLiteral("Venda"));
    longa.Serie = QStringLiteral("1234");
    EXPECT_TRUE(Recusa([&] { nfe::v2::LerDadosNfeV2(ModuloDados->EmpresaAdm, longa); }).contains(QStringLiteral("a série")));
}

// One note to build and what its text must hold. The initializer_list does not own its fragments;
// they live as long as the array of cases in the test, so a case must not be kept beyond it. Tipo
// is UTF-16 because a kind may have accents.
struct CasoDeGolden {
    const char *Arquivo;
    qint64 Numint;
    const char16_t *Tipo;
    const char *Tabela;
    std::initializer_list<const char *> Contem; // what the case is about, beside the bytes
};

// Each note goes through three kinds of check: fragments that name the rule at stake, the shape of
// the text as a whole, and the golden file byte for byte. When a golden file differs, the
// fragments tell whether a rule was broken or only the layout moved.
TEST_F(ConstrutorNfeV2, CadaNotaSaiComoOEsperado)
{
    // Where the numbers come from. Sale: the second item's base 500 plus the expenses' base 100
    // gives 600, and its ICMS 90 plus 18 gives 108. Simples: 10 x 5.00 at 1.25 % is 0.625, written
    // 0.63; the PIS of each item is 0.333, rounded to 0.33, and three of them make 0.99, where
    // adding first would give 1.00. Complement: the ICMS of 18 stays out of the total, leaving the
    // IPI of 5.00. Import: 5.2 on each of 10 units makes 52.00.
    const CasoDeGolden casos[] = {
        {"venda-completa.xml", 4568, u"Venda", "DOCREC",
         {"<NFe  xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n", "     <det nItem= \"1\">\r\n", "<xNome>Silva e Filhos Ltda</xNome>",
          "<infAdFisco>Empresa de pequeno porte e optante IPI conforme tabela</infAdFisco>",
          // the expenses go on the second item, at the document's rate
          "<vBC>600.00</vBC>\r\n                     <pICMS>18.00</pICMS>\r\n                     <vICMS>108.00</vICMS>",
          "<vFrete>60.00</vFrete>\r\n             <vSeg>40.00</vSeg>", "<nDup>123B</nDup>", "<vDup>420.00</vDup>", "<exporta>"}},
        {"nota-complementar.xml", 4569, u"Nota complementar", "DOCREC",
         {"<refNFe>35150612345678000195550010000001231000045688</refNFe>", "<vProd>0</vProd>\r\n", "<vNF>5.00</vNF>", "<modFrete>0</modFrete>",
          "<ICMS00>", "<pIPI>100.00</pIPI>"}},
        {"simples-nacional.xml", 4570, u"Venda", "DOCREC",
         {"<pCredSN>1.25</pCredSN>\r\n                     <vCredICMSSN>0.63</vCredICMSSN>", "<ICMSSN102>", "<ICMSSN500>",
          // each item's PIS rounded, then summed
          "<vPIS>0.99</vPIS>"}},
        {"importacao.xml", 5002, u"Compra", "DOCPAG",
         {"<DI>", "<nDI>1501234567</nDI>", "<II>", "<vII>52.00</vII>", "<CNPJ></CNPJ>", "<cMun>9999999</cMun>", "<xMun>EXTERIOR</xMun>"}},
    };
    for (const CasoDeGolden &caso : casos) {
        SCOPED_TRACE(caso.Arquivo);
        QByteArray xml;
        // Turns a refusal into a failure that shows its message; FAIL() also leaves the test, so
        // the cases after this one do not run.
        try {
            xml = Texto(Pedido(caso.Numint, QString::fromUtf16(caso.Tipo), QString::fromLatin1(caso.Tabela)));
        } catch (const RecusaNfeV2 &e) {
            FAIL() << e.Mensagem.toStdString();
        }
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(xml.contains(trecho)) << trecho;
        // Not even an entity such as &amp; may appear: the text writes "e" in its place, so "Silva
        // & Filhos Ltda" comes out as "Silva e Filhos Ltda".
        EXPECT_FALSE(xml.contains('&'));
        EXPECT_TRUE(xml.endsWith("</NFe>\r\n"));
        // Independent of the golden file, so a malformed text still fails while the golden files
        // are being written anew.
        LidoDeVoltaSemMudanca(xml);
        CompararComEsperado(xml, QString::fromLatin1(caso.Arquivo));
    }
}

// The kind through the editor's table of kinds: stored and listed with the capital C the
// statements write, the complementary note is the same text, its single item included.
TEST_F(ConstrutorNfeV2, ONomeDoTipoEmOutraCaixaEOMesmoTipo)
{
    // The row and the request both change case; a comparison sensitive to case on either side
    // would lose the complementary purpose or the single item taken from the document itself.
    Empresa({"update DOCREC set Tipo = 'Nota Complementar' where NUMINT = 4569"});
    QByteArray xml;
    try {
        xml = Texto(Pedido(4569, QStringLiteral("Nota Complementar")));
    } catch (const RecusaNfeV2 &e) {
        FAIL() << e.Mensagem.toStdString();
    }
    EXPECT_TRUE(xml.contains("<finNFe>2</finNFe>"));
    // This is the file that the case of note 4569 above compares with. When golden files are
    // written anew, both tests write it, and they must give the same bytes.
    CompararComEsperado(xml, QStringLiteral("nota-complementar.xml"));
}

TEST_F(ConstrutorNfeV2, OAmbienteDeTesteEAsRecusasDoTexto)
{
    Empresa({"update FILIAL set AmbienteNFe20 = '2' where FILIAL = '01'"});
    const QByteArray teste = Texto(Pedido(4568, QStringLiteral("Venda")));
    EXPECT_TRUE(teste.contains("<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    EXPECT_TRUE(teste.contains("<infAdFisco>SEM VALOR FISCAL</infAdFisco>"));

    // "<" would break the text: refused naming the field
    Geral({"update CADASTRO set NOMECAD = 'Silva <Filhos>' where NUMCAD = 10"});
    // Back to environment 1 before the bad name is tried: under environment 2 a fixed phrase is
    // written as xNome, and the registered name might not reach the text at all.
    Empresa({"update FILIAL set AmbienteNFe20 = '1' where FILIAL = '01'"});
    EXPECT_TRUE(Recusa([&] { Texto(Pedido(4568, QStringLiteral("Venda"))); }).contains(QStringLiteral("O campo xNome")));

    // a return of an entry NF-e without its key
    EXPECT_EQ(Recusa([&] { Texto(Pedido(4572, QStringLiteral("Devolução"))); }),
              QStringLiteral("Erro na geração do XML: a nota fiscal de entrada (número interno 5001) referenciada neste documento é eletrônica e "
                             "precisa ter sua Chave informada na guia Manutenção em 'Cadastro/Entrada/Para estoque...'."));
    // The key alone turns the refusal into a valid reference. Note 4572 goes to person 40, so the
    // broken name that person 10 still has does not interfere.
    Empresa({"update DOCPAG set ChaveNfe = '35150655666777000188550010000000771000050011' where NUMINT = 5001"});
    EXPECT_TRUE(Texto(Pedido(4572, QStringLiteral("Devolução"))).contains("<refNFe>35150655666777000188550010000000771000050011</refNFe>"));
}

// What one change to the fixture writes: the referenced documents of each kind, the recipient
// of a transfer and a foreign one, the carrier by its document's length.
TEST_F(ConstrutorNfeV2, ReferenciasDestinatarioETransportadora)
{
    // Persons 50 and 60 have 11 digits in CGCCPF, so they must come out in CPF elements and not in
    // CNPJ ones. Model 04 with a supplier marked as a rural producer is what leads to the refNFP
    // group.
    Geral({"insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE) values (50, 'João Produtor', '12345678909', 'SP', 'São Paulo'), "
           "(60, 'José Carreteiro', '98765432100', 'SP', 'Santos')",
           "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFP', 'Nota fiscal de produtor', '04')"});
    // Each new note differs from a plain one in the few columns its case is about: the carrier and
    // the items' DocSaidaEstornadoit in 4576, DocEntradaEstornadoit in 4577, DESTINO in 4578, and
    // the document's DocSaidaEstornado in 4579.
    Empresa({"insert into FORNEC (FORNECEDOR, CONTICMS, eProdutorRural) values (50, 'N', 'S')",
             "insert into DOCPAG (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI) values "
             "(5003, 'Compra', '001', '01', '1102', 'NFP', '2', 88, 50, '2015-05-03')",
             // a return of the Simples branch's sale, never issued as NF-e here
             "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, TRANSPORTE) values "
             "(4576, 'Retorno', '001', '01', '5102', 'NFE', '1', 126, 10, '2015-06-13 10:00:00', 60), "
             "(4577, 'Devolução', '001', '01', '5202', 'NFE', '1', 127, 50, '2015-06-13 11:00:00', null), "
             "(4578, 'Transferência', '001', '01', '5102', 'NFE', '1', 128, 10, '2015-06-13 12:00:00', null), "
             // a complement of the sale's value, its kind as the editor saves it
             "(4579, 'Simples faturamento', '001', '01', '5102', 'NFE', '1', 129, 10, '2015-06-13 13:00:00', null)",
             "update DOCREC set DocSaidaEstornado = 4568 where NUMINT = 4579",
             "update DOCREC set DESTINO = '002' where NUMINT = 4578",
             "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente, DocSaidaEstornadoit, DocEntradaEstornadoit) values "
             "(61, 4576, 1, 1, 5, '41', '07', '07', 'N', 4570, null), (62, 4576, 1, 1, 5, '41', '07', '07', 'N', 4570, null), "
             "(63, 4577, 1, 1, 5, '41', '07', '07', 'N', null, 5003), (64, 4578, 1, 1, 5, '41', '07', '07', 'N', null, null), "
             "(65, 4579, 1, 4, 2.5, '41', '07', '07', 'N', null, null)"});
    // NaoContem holds what must be absent, for rules that show only by leaving something out, such
    // as a second reference or the billing group.
    struct Caso {
        qint64 Numint;
        const char16_t *Tipo;
        std::initializer_list<const char *> Contem, NaoContem;
    };
    // Sale 4570 has no stored key, so note 4576 describes it by state, month 1506, CNPJ, series
    // and number 7 in refNF, while 4579 can cite the key of sale 4568 in refNFe. In 4578, DESTINO
    // 002 leads to branch 02, which replaces customer 10 as the recipient. In 4579, 4 x 2.50 keeps
    // vProd at 10.00 although quantity and unit price are written as 0.
    const Caso casos[] = {
        // two items returning one sale give one reference, with the company's root and the branch's ESTAB
        {4576, u"Retorno",
         {"<NFref>\r\n                <refNF>\r\n                    <cUF>35</cUF>\r\n                    <AAMM>1506</AAMM>\r\n"
          "                    <CNPJ>12345678000276</CNPJ>\r\n                    <mod>55</mod>\r\n                    <serie>1</serie>\r\n"
          "                    <nNF>7</nNF>\r\n                </refNF>\r\n            </NFref>",
          "<tpNF>0</tpNF>", "<transporta>\r\n                <CPF>98765432100</CPF>", "<IE>ISENTO</IE>"},
         {"</NFref>\r\n            <NFref>", "<cobr>"}},
        // a rural producer's paper note: its CPF at the group's own indentation
        {4577, u"Devolução",
         {"<refNFP>\r\n                    <cUF>35</cUF>\r\n                    <AAMM>1505</AAMM>\r\n                <CPF>12345678909</CPF>\r\n"
          "                    <IE>ISENTO</IE>\r\n                    <mod>04</mod>\r\n                    <serie>2</serie>\r\n                    <nNF>88</nNF>",
          "<dest>\r\n            <CPF>12345678909</CPF>"},
         {}},
        // a transfer: the destination branch is the recipient, its CNPJ the company's root
        {4578, u"Transferência",
         {"<dest>\r\n            <CNPJ>12345678000276</CNPJ>\r\n            <xNome>Tessela Simples</xNome>", "<IE>110042490116</IE>"},
         {"<NFref>", "<transporta>"}},
        // a value complement: a complementary purpose, no quantities, the value kept, the sale referred to
        {4579, u"Nota complementar de valor",
         {"<finNFe>2</finNFe>", "<qCom>0</qCom>", "<vUnCom>0</vUnCom>", "<vProd>10.00</vProd>",
          "<refNFe>35150612345678000195550010000001231000045688</refNFe>"},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Numint);
        QByteArray xml;
        try {
            xml = Texto(Pedido(c.Numint, QString::fromUtf16(c.Tipo)));
        } catch (const RecusaNfeV2 &e) {
            FAIL() << e.Mensagem.toStdString();
        }
        for (const char *t : c.Contem)
            EXPECT_TRUE(xml.contains(t)) << t << "\n" << xml.toStdString();
        for (const char *t : c.NaoContem)
            EXPECT_FALSE(xml.contains(t)) << t;
    }
    // an entry document never refers, whatever its kind
    EXPECT_FALSE(Texto(Pedido(5002, QStringLiteral("Retorno"), QStringLiteral("DOCPAG"))).contains("<NFref>"));
}

// In contingency the key carries the emission type and the identification ends with its date
// and reason; the workstation's decimal comma changes nothing.
TEST_F(ConstrutorNfeV2, ContingenciaEVirgulaDaEstacao)
{
    // The baseline for both halves of the test: it must have no contingency fields, and the text
    // made under another locale must equal it.
    const QByteArray normal = Texto(Pedido(4568, QStringLiteral("Venda")));
    EXPECT_FALSE(normal.contains("<dhCont>"));
    PedidoNfeV2 p = Pedido(4568, QStringLiteral("Venda"));
    p.TipoEmissao = QStringLiteral("5");
    p.DataHoraContingencia = QStringLiteral("2015-06-10T09:00:00");
    p.JustificativaContingencia = QStringLiteral("Falha na comunicação & sem retorno");
    const QByteArray contingencia = Texto(p);
    // The same 43 digits as the normal key except for the emission type, 5 in place of 1. The
    // weighted sum rises from 575 to 583, which 11 divides exactly, so the check digit goes from 8
    // to 0: it has to be worked out again and cannot be kept from the normal key.
    const QString chave = QStringLiteral("3515061234567800019555001000000123500004568");
    EXPECT_TRUE(contingencia.contains(QStringLiteral("Id=\"NFe%1%2\"").arg(chave).arg(CalculaDigitoNFe(chave)).toUtf8()));
    EXPECT_TRUE(contingencia.contains("<tpEmis>5</tpEmis>"));
    // The two fields must come right after verProc and close the group; the reason goes through
    // the same replacement of "&" by "e" as the names.
    EXPECT_TRUE(contingencia.contains("<verProc>711</verProc>\r\n            <dhCont>2015-06-10T09:00:00</dhCont>\r\n"
                                      "            <xJust>Falha na comunicação e sem retorno</xJust>\r\n        </ide>"));

    // The default locale belongs to the whole process, so the current one is kept and put back for
    // the tests that follow. Under the Brazilian one, a number formatted with the default locale
    // would read 18,00 and not 18.00.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QByteArray comVirgula = Texto(Pedido(4568, QStringLiteral("Venda")));
    QLocale::setDefault(antes);
    EXPECT_EQ(comVirgula, normal);
}

// "Gerar" over the 2.00 text: two desks that read one counter take two numbers, each text
// stored in its record and in its file named by the key; a second generation updates the
// record; a failure after the file was written leaves no file and the number free.
TEST_F(ConstrutorNfeV2, DuasMesasDoisNumerosEUmaFalhaNaoDeixaNada)
{
    const QString pasta = tmp.caminho(QStringLiteral("notas"));
    QDir().mkpath(pasta);
    // The update that follows changes nothing in an empty table, so a row must exist first.
    if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
        Empresa({"insert into PARFN default values"});
    // The three sales are inserted without NUMDOC: they have no number until the generation gives
    // them one.
    Empresa({"update PARFN set GravarNumeracaoNFPorEstacao = 'N'",
             "insert into DOCREC (NUMINT, TIPO, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, CLIENTE, DATAEMI, Respfrete) values "
             "(4573, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2015-06-15 10:00:00', '0'), "
             "(4574, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2015-06-15 11:00:00', '0'), "
             "(4575, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2015-06-15 12:00:00', '0')",
             "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS, Componente) values "
             "(41, 4573, 1, 1, 10, '41', '07', '07', 'N'), (42, 4574, 1, 1, 10, '41', '07', '07', 'N'), (43, 4575, 1, 1, 10, '41', '07', '07', 'N')"});
    ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [DiretórioNãoAssinadas20] = '%1'").arg(pasta));
    // Makes a new desk on each call, holding the counter as read before anyone issued a note. Two
    // desks made this way both believe that 124 is next.
    const auto balcao = [&pasta] {
        nfe::BalcaoDaNota b;
        b.Filial = QStringLiteral("01");
        b.ContadorDaFilial = 124;
        b.NumerarNotas = true;
        b.PastaDaGeracao = pasta;
        return b;
    };
    // A list row as the screen would hand it over; the defaults describe a note without number and
    // not yet generated, while the second generation below passes number 126 and status 1.
    const auto linha = [](qint64 numint, qint64 numdoc = 0, const char *status = "0") {
        nfe::LinhaDaLista l;
        l.NUMINT = numint;
        l.NUMDOC = numdoc;
        l.Tipo = QStringLiteral("Venda");
        l.StatusInterno = QString::fromLatin1(status);
        l.Contigencia = QStringLiteral("N");
        return l;
    };
    db::Connection &segunda = OutraEstacao();
    nfe::BalcaoDaNota a = balcao(), b = balcao();
    // Desk a finds 124 and 125 taken and gets 126. Desk b still holds 124 in memory and works on
    // its own connection, yet it must get 127, so the number has to be settled against the
    // database and not by the desk's copy. The stored counter ends at 128, the next free number.
    const auto ra = nfe::GerarNota(ModuloDados->Empresa, a, linha(4573), false, nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01")));
    const auto rb = nfe::GerarNota(segunda, b, linha(4574), false, nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01")));
    // 124 and 125 are the sample's complementary note and return: the counter moves past them
    EXPECT_EQ(ra.Numero, 126);
    EXPECT_EQ(rb.Numero, 127);
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 128);
    for (const auto &r : {ra, rb}) {
        const QString chave = Valor(QStringLiteral("select Chave from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString();
        // Fatal on purpose: the checks below cut the key and use it in the file name, which means
        // nothing if the record has no complete key.
        ASSERT_EQ(chave.size(), 44);
        // The file name takes the first 43 digits and leaves out the check digit, unlike the Id
        // inside the text, which has all 44.
        EXPECT_EQ(r.Arquivo, pasta + u'/' + chave.left(43) + QStringLiteral("-nfe.xml"));
        EXPECT_EQ(Ler(r.Arquivo), r.Xml);
        EXPECT_EQ(Valor(QStringLiteral("select XML_Envio from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString().toUtf8(), r.Xml);
        EXPECT_EQ(Valor(QStringLiteral("select StatusInterno from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString(), QStringLiteral("1"));
        EXPECT_EQ(Valor(QString::fromUtf8("select [Contigência] from LoteEnvioNFE where ID_DadosNFE = %1").arg(r.IdDadosNfe)).toString(), QStringLiteral("N"));
        EXPECT_TRUE(r.Xml.contains(("<infNFe Id=\"NFe" + chave + "\"").toUtf8()));
    }
    EXPECT_TRUE(ra.Xml.contains("<nNF>126</nNF>"));
    EXPECT_TRUE(rb.Xml.contains("<nNF>127</nNF>"));

    // generated again: the same record, its text replaced
    const int registros = Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt();
    // A new desk with the old counter of 124: since the row already carries number 126, neither a
    // new number nor a new record may result.
    nfe::BalcaoDaNota c = balcao();
    const auto de_novo = nfe::GerarNota(ModuloDados->Empresa, c, linha(4573, 126, "1"), false, nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01")));
    EXPECT_EQ(de_novo.IdDadosNfe, ra.IdDadosNfe);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), registros);

    // a failure after the file was written
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files);
    nfe::ChamadasDaGeracao falha = nfe::v2::ChamadasDaGeracaoV2(QStringLiteral("01"));
    // The hook throws after the file and the rows were written but before the commit, the latest
    // point at which all of it still has to be undone.
    falha.AntesDoCommit = [] { throw EErro(QStringLiteral("queda da conexão")); };
    nfe::BalcaoDaNota d = balcao();
    // Set to the stored counter, so that the check for 128 further down shows that the failed
    // generation did not advance the desk's own copy either.
    d.ContadorDaFilial = 128;
    EXPECT_THROW(nfe::GerarNota(ModuloDados->Empresa, d, linha(4575), false, falha), EErro);
    // entryList sorts by name by default, so equal lists mean that no file was added or removed.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), arquivos);
    EXPECT_TRUE(Valor(QStringLiteral("select NUMDOC from DOCREC where NUMINT = 4575")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNFE from FILIAL where FILIAL = '01'")).toInt(), 128);
    EXPECT_EQ(d.ContadorDaFilial, 128);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LoteEnvioNFE")).toInt(), registros);
}

// The checks before the build, over rows made here.
TEST(ValidarDadosNfeV2, CadaFaltaTemSuaMensagem)
{
    // A null pointer becomes a null value, kept apart from an empty or blank text. The cases use
    // all three forms of "not filled in": null for the EnquadramentoIPI, "" for the NCM and blanks
    // for the CST of the PIS.
    auto linha = [](std::initializer_list<std::pair<const char *, const char *>> valores) {
        Registro r;
        for (const auto &[c, v] : valores)
            r.Definir(QString::fromUtf8(c), v ? QVariant(QString::fromUtf8(v)) : QVariant());
        return r;
    };
    // An item that passes all the checks; each case spoils at most one field of it, so the message
    // can come from that field alone.
    const Registro item = linha({{"cProd", "7"}, {"CSOSN", "101"}, {"EnquadramentoIPI", "999"}, {"NCM", "73181500"}, {"CSTPIS", "01"}, {"CSTCOFINS", "01"}});
    // NoItem is the one field replaced in the complete item; {"cProd", "7"} sets what is already
    // there and leaves the item as it is.
    struct Caso {
        const char *Descricao;
        std::initializer_list<std::pair<const char *, const char *>> Documento;
        std::pair<const char *, const char *> NoItem;
        const char *Mensagem; // the whole text; empty: it passes
    };
    // Cases come in pairs where a condition decides. Without CNPJ and CPF the document is refused,
    // but the state EX lets it pass. A missing CSOSN is refused with CRT 1 and accepted with CRT
    // 3. The carrier's number has 13 digits, which fits neither a CNPJ of 14 nor a CPF of 11.
    const Caso casos[] = {
        {"sem documento", {{"CRT", "3"}}, {"cProd", "7"},
         "O cadastro do destinatário não possui CNPJ ou CPF informado. Favor corrigir em Cadastro / Pessoa / Edição, e retornar para gerar a NFe."},
        {"estrangeiro", {{"CRT", "3"}, {"UFdest", "EX"}}, {"cProd", "7"}, ""},
        {"CPF", {{"CRT", "3"}, {"CPFDest", "12345678909"}}, {"cProd", "7"}, ""},
        {"sem CSOSN", {{"CRT", "1"}, {"CNPJDest", "11222333000181"}}, {"CSOSN", " "},
         "A filial 01 é optante pelo Simples Nacional, porém o produto 7 está sem o CSOSN informado. \r\n\r\nPreencha o CSOSN para este "
         "produto em Tabela / Produto / Edição. \r\n\r\nPreencha também o CSOSN para esse produto na edição da nota, no gride de produtos no "
         "campo Dados Tributários. \r\n\r\nDepois volte a gerar a NFe."},
        {"sem CSOSN fora do Simples", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}}, {"CSOSN", nullptr}, ""},
        {"sem enquadramento", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}}, {"EnquadramentoIPI", nullptr},
         "O campo Código do enquadramento do produto 7 não está preenchido. Favor ir em Tabela / Produto / Edição na guia Tributos e preencher "
         "o campo 'Enquadramento legal' deste produto. Depois volte a gerar a NFe. "},
        {"sem NCM", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}}, {"NCM", ""},
         "O campo NCM do produto 7 não está preenchido. Favor ir em Tabela / Produto / Edição na guia Tributos e preencher o campo "
         "'Classificação fiscal (NCM)' deste produto. Depois volte a gerar a NFe. "},
        {"sem CST do PIS", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}}, {"CSTPIS", "  "},
         "O CST do PIS do produto 7 não foi informado. \r\n\r\nPreencha o CST do PIS para este produto em Tabela / Produto / Edição na guia "
         "PIS/COFINS. \r\n\r\nPreencha também o CST do PIS para esse produto na edição da nota, no gride de produtos no campo Dados "
         "Tributários. \r\n\r\nDepois volte a gerar a NFe."},
        {"sem CST da COFINS", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}}, {"CSTCOFINS", nullptr},
         "O CST da COFINS do produto 7 não foi informado. \r\n\r\nPreencha o CST da COFINS para este produto em Tabela / Produto / Edição "
         "na guia PIS/COFINS. \r\n\r\nPreencha também o CST da COFINS para esse produto na edição da nota, no gride de produtos no campo "
         "Dados Tributários. \r\n\r\nDepois volte a gerar a NFe."},
        {"transportadora", {{"CRT", "3"}, {"CNPJDest", "11222333000181"}, {"CNPJTransp", "1234567890123"}}, {"cProd", "7"},
         "O CNPJ ou CPF \"1234567890123\" da transportadora não tem 14 nem 11 dígitos. Corrija o cadastro da transportadora e volte a gerar a NFe."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.Descricao);
        DadosNfeV2 d;
        d.Encontrado = true;
        d.Movimento = linha(c.Documento);
        // A copy, so that the field spoiled in one case does not carry over to the next.
        Registro it = item;
        it.Definir(QString::fromUtf8(c.NoItem.first), c.NoItem.second ? QVariant(QString::fromUtf8(c.NoItem.second)) : QVariant());
        d.Itens.push_back(it);
        PedidoNfeV2 p;
        p.Filial = QStringLiteral("01");
        const QString m = Recusa([&] { nfe::v2::ValidarDados(d, p); });
        // Compares the whole message, line breaks and trailing blanks included. For a case that
        // must pass, Recusa returns a null string, which QString treats as equal to the empty one
        // expected.
        EXPECT_EQ(m, QString::fromUtf8(c.Mensagem));
    }
}

// The ICMS group of one item, from rows made here: the variant by regime and code, and the
// elements each condition writes or leaves out.
TEST(IcmsNfeV2, CadaSituacaoTemSeuGrupo)
{
    // Crt and the two codes choose the group; Item changes single fields of the common item;
    // Esperado is the group's lines joined with "|".
    struct Caso {
        const char *Crt, *Cst, *Csosn;
        std::initializer_list<std::pair<const char *, const char *>> Item;
        const char *Esperado; // the variant's lines, without their indentation
    };
    // With CRT 1 the CSOSN decides and the CST 00 in the row is ignored; with CRT 2 or 3 the CST
    // decides. Several codes can share a group: CST 41 and 50 both go into ICMS40, and CSOSN 103
    // into ICMSSN102, each keeping its own code inside.
    const Caso casos[] = {
        {"3", "41", "", {}, "<ICMS40>|<orig>0</orig>|<CST>41</CST>|</ICMS40>"},
        {"3", "50", "", {}, "<ICMS40>|<orig>0</orig>|<CST>50</CST>|</ICMS40>"},
        {"3", "00", "", {}, "<ICMS00>|<orig>0</orig>|<CST>00</CST>|<modBC>1</modBC>|<vBC>1234.50</vBC>|<pICMS>18.00</pICMS>|<vICMS>0.00</vICMS>|</ICMS00>"},
        // CRT 2 pays as the normal regime
        {"2", "20", "", {}, "<ICMS20>|<orig>0</orig>|<CST>20</CST>|<modBC>1</modBC>|<pRedBC>20.00</pRedBC>|<vBC>1234.50</vBC>|<pICMS>18.00</pICMS>|<vICMS>0.00</vICMS>|</ICMS20>"},
        // without MVA no pMVAST; CST 10 writes no pRedBCST
        {"3", "10", "", {{"pMVAST", nullptr}},
         "<ICMS10>|<orig>0</orig>|<CST>10</CST>|<modBC>1</modBC>|<vBC>1234.50</vBC>|<pICMS>18.00</pICMS>|<vICMS>0.00</vICMS>|<modBCST>4</modBCST>|"
         "<vBCST>0.00</vBCST>|<pICMSST>0.00</pICMSST>|<vICMSST>0.00</vICMSST>|</ICMS10>"},
        {"3", "70", "", {{"ReduçãoBCST", "20"}, {"pRedBCST", "20.00"}},
         "<ICMS70>|<orig>0</orig>|<CST>70</CST>|<modBC>1</modBC>|<pRedBC>20.00</pRedBC>|<vBC>1234.50</vBC>|<pICMS>18.00</pICMS>|<vICMS>0.00</vICMS>|"
         "<modBCST>4</modBCST>|<pMVAST>40.00</pMVAST>|<pRedBCST>20.00</pRedBCST>|<vBCST>0.00</vBCST>|<pICMSST>0.00</pICMSST>|<vICMSST>0.00</vICMSST>|</ICMS70>"},
        // zero base and ICMS: no vBC nor vICMS; a null reduction still writes pRedBC, empty
        {"3", "51", "", {{"baseICMS", "0"}, {"pRedBC", nullptr}, {"ReduçãoBCTexto", "x"}},
         "<ICMS51>|<orig>0</orig>|<CST>51</CST>|<modBC>1</modBC>|<pRedBC></pRedBC>|<pICMS>18.00</pICMS>|</ICMS51>"},
        {"3", "60", "", {}, "<ICMS60>|<orig>0</orig>|<CST>60</CST>|<vBCSTRet>0.00</vBCSTRet>|<vICMSSTRet>0.00</vICMSSTRet>|</ICMS60>"},
        {"3", "90", "", {{"modBC", nullptr}},
         "<ICMS90>|<orig>0</orig>|<CST>90</CST>|<modBCST>4</modBCST>|<pMVAST>40.00</pMVAST>|<vBCST>0.00</vBCST>|<pICMSST>0.00</pICMSST>|<vICMSST>0.00</vICMSST>|</ICMS90>"},
        {"1", "00", "103", {}, "<ICMSSN102>|<orig>0</orig>|<CSOSN>103</CSOSN>|</ICMSSN102>"},
        {"1", "00", "101", {}, "<ICMSSN101>|<orig>0</orig>|<CSOSN>101</CSOSN>|<pCredSN>1.25</pCredSN>|<vCredICMSSN>0.63</vCredICMSSN>|</ICMSSN101>"},
        {"1", "00", "202", {{"pMVAST", nullptr}},
         "<ICMSSN202>|<orig>0</orig>|<CSOSN>202</CSOSN>|<modBCST>4</modBCST>|<vBCST>0.00</vBCST>|<pICMSST>0.00</pICMSST>|<vICMSST>0.00</vICMSST>|</ICMSSN202>"},
        {"1", "00", "500", {}, "<ICMSSN500>|<orig>0</orig>|<CSOSN>500</CSOSN>|<vBCSTRet>0.00</vBCSTRet>|<vICMSSTRet>0.00</vICMSSTRet>|</ICMSSN500>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.Crt) + " " + c.Cst + " " + c.Csosn);
        DadosNfeV2 d;
        d.Encontrado = true;
        // The document's rate for expenses is 7 while the item's is 18. No expenses are given, so
        // a 7.00 in pICMS would mean that the wrong rate was taken.
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, const char *>>{{"CRT", c.Crt}, {"CNPJDest", "11222333000181"}, {"AliquotaICMSDespesas", "7"}})
            d.Movimento.Definir(QString::fromUtf8(k), QString::fromUtf8(v));
        Registro it;
        // The common item has all the fields of all the groups filled in, so an element left out
        // of the result was left out by the group's rule and not for want of data. Some values are
        // already formatted, such as 18.00, while the base 1234.5 must come out as 1234.50.
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"cProd", "1"}, {"origem", "0"}, {"CST", c.Cst}, {"CSOSN", c.Csosn}, {"modBC", "1"}, {"pRedBC", "20.00"}, {"ReduçãoBC", "20"},
                 {"ReduçãoBCTexto", "20"}, {"baseICMS", "1234.5"}, {"valorICMS", "0"}, {"pICMS", "18.00"}, {"modBCST", "4"}, {"pMVAST", "40.00"},
                 {"pRedBCST", "0.00"}, {"ReduçãoBCST", "0"}, {"vBCST", "0.00"}, {"pICMSST", "0.00"}, {"vICMSST", "0.00"}, {"vBCSTRet", "0.00"},
                 {"vICMSSTRet", "0.00"}, {"pCredSN", "1.25"}, {"vCredICMSSN", "0.63"}, {"aliqICMS", "18"}, {"CSTIPI", "53"}, {"CSTPIS", "07"},
                 {"CSTCOFINS", "07"}})
            it.Definir(QString::fromUtf8(k), QString::fromUtf8(v));
        // Applied after the common values so that they replace them; a null pointer clears a
        // field, as pMVAST in the case of CST 10.
        for (const auto &[k, v] : c.Item)
            it.Definir(QString::fromUtf8(k), v ? QVariant(QString::fromUtf8(v)) : QVariant());
        d.Itens.push_back(it);
        // The builder is called without ValidarDados, since these rows lack fields the checks ask
        // for, such as the NCM.
        const QStringList linhas = nfe::v2::MontarXMLNFe(d, PedidoNfeV2());
        // The lines are searched for exactly, indentation included, so moving the ICMS group in
        // the layout makes the search return -1.
        const qsizetype de = linhas.indexOf(QStringLiteral("             <ICMS>")), ate = linhas.indexOf(QStringLiteral("             </ICMS>"));
        // Both bounds are needed before indexing: with a marker not found, the loop and linhas[de
        // + 1] would look at lines outside the group.
        ASSERT_GE(de, 0);
        ASSERT_GT(ate, de);
        QStringList grupo;
        for (qsizetype i = de + 1; i < ate; ++i)
            grupo << linhas[i].trimmed();
        EXPECT_EQ(grupo.join(u'|'), QString::fromUtf8(c.Esperado));
        // trimmed() above hides the indentation, so it is checked here on the group's first line:
        // exactly 17 spaces, since "<" must come right after them.
        EXPECT_TRUE(linhas[de + 1].startsWith(QString(17, u' ') + u'<'));
    }
}

} // namespace testes_nfe_v2
