// The TAF export on a company made by the program: the records' layouts and tables, the
// refusals in their order before any work table, the register records byte for byte with the
// NCM block and the question, and a save that fails keeping the older file.
#include "support/ModuloConectado.h"

#include "Reinf/eventos/Contribuinte.h"
#include "Reinf/taf/ExportacaoTaf.h"
#include "Reinf/taf/JanelaExportacaoTaf.h"
#include "Reinf/taf/TabelasTaf.h"
#include "Repositorio/core/Excecoes.h"
#include "database/schema/ListaDeServicos.h"
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"
#include "fiscal/cprb/ApuracaoCPRB.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <span>
#include <sys/resource.h>

using namespace reinf::taf;

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file. Tests that care
// about the difference ask QFile::exists first.
QByteArray LerTaf(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path is built from TESSELA_SOURCE_DIR when the test runs. With the variable unset the prefix
// is empty and the path starts at "/tests", so the comparison fails against empty bytes.
QString GoldenTaf(const char *nome)
{
    return qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Reinf/taf/golden/") + QString::fromLatin1(nome);
}

// Writes the golden file when TESSELA_GRAVAR_GOLDEN is set, else compares with it.
void CompararComGoldenTaf(const QByteArray &bytes, const char *nome)
{
    // Recording returns before the comparison, so a run with the variable set proves nothing about
    // the bytes. It accepts whatever the export produced, and the golden file's own difference has
    // to be read before it is kept.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_GOLDEN")) {
        QFile f(GoldenTaf(nome));
        // A fatal assertion leaves this helper and not the test that called it, so the caller
        // carries on with its other checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    EXPECT_EQ(bytes, LerTaf(GoldenTaf(nome))) << "got:\n" << QString::fromLatin1(bytes).toStdString();
}

// Branch 01 (head office, industrial, a "|" in its name) and 02, which received a transfer;
// the accountant, the accounting office and the contact; in March 2026 a purchase from a
// supplier who is also a customer, an NF-e sale, a transfer to branch 02, a cancelled sale, a
// purchase without items and a service note with its item.
class ExportacaoTaf : public ModuloConectado {
protected:
    // The people go to the general database first, then the company's own rows, and the options
    // come last because they name those rows by number. The tests change single columns of this
    // data, so a new row here can alter the golden file and the counts that several tests expect.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The software house is set through a free function that takes no connection, so it is
        // state of the process and not of the fixture. TearDown clears it again, or it would reach
        // the next test.
        reinf::DefinirSoftwareHouse(reinf::SoftwareHouse{QStringLiteral("98765432000110"), QString::fromUtf8("Software Exemplo Ltda"),
                                                         QString::fromUtf8("João Suporte"), QStringLiteral("3130001000"),
                                                         QStringLiteral("suporte@exemplo.com.br")});
        // These rows feed the edge cases of the participants. The document numbers have 11, 14
        // and, for person 9, 12 digits. Person 7 has a "|" in name and street and padding blanks
        // around number and complement. Person 10 occurs only on the cancelled sale 4 and the
        // April purchase 6, so a T003 line for 10 would mean that one of those was taken.
        for (const char *sql : {
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01'), ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE, CELULAR, EMAIL, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, ESTADO, "
                 "CIDADE, PAIS, INSCEST, DATAINCALT) values "
                 "(900, 'Carla Contadora', '11122233344', '3133334444', '31999998888', 'carla@exemplo.com.br', NULL, NULL, NULL, NULL, NULL, "
                 "'MG', 'Belo Horizonte', 'Brasil', NULL, NULL), "
                 "(901, 'Escritório Contábil Ltda', '22333444000155', '3132221111', NULL, 'escritorio@exemplo.com.br', '30110000', "
                 "'Rua Contábil', '100', 'Sala 2', 'Centro', 'MG', 'Belo Horizonte', 'Brasil', NULL, NULL), "
                 "(902, 'Ana Contato', '55566677788', '31 33334444', '31 988887777', 'ana@exemplo.com.br', NULL, NULL, NULL, NULL, NULL, "
                 "'MG', 'Belo Horizonte', 'Brasil', NULL, NULL), "
                 "(7, 'Fornecedora | Sete', '11222333000181', '3140004000', NULL, 'sete@exemplo.com.br', '30190050', 'Rua Um|Dois', '  10', "
                 "'Loja 1  ', 'Sé', 'MG', 'Belo Horizonte', 'Brasil', '0620001234', '2025-11-05 00:00:00'), "
                 "(8, 'Maria Cliente', '12345678909', NULL, NULL, NULL, NULL, 'Rua B', '2', NULL, 'Centro', 'MG', 'Belo Horizonte', 'Brasil', "
                 "'ISENTO', NULL), "
                 "(9, 'Cliente Doze', '123456789012', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'MG', 'Belo Horizonte', 'Brasil', NULL, NULL), "
                 "(10, 'Não Aparece', '99888777000166', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'MG', 'Belo Horizonte', 'Brasil', NULL, NULL)",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // FILIAL is emptied first so that exactly the two branches below exist. Product 15, nature
        // 6 and observation OB2 hang only on the April purchase or the cancelled sale, so they
        // stay out of the file. Sale 2 has items of two CFOPs, 5102 and 5405, which gives one
        // document two fiscal-book rows. The updates of DOCREC and DOCRECIT must follow their
        // inserts, since an update of a row not yet there changes nothing.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, Filialtaf, Email, OptanteSimplesNacional, Matriz, [CódigoARIANP], IND_DESONERACAO, "
                 "AtividadeEFD, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE) values "
                 "('01', 'Matriz | Peças', 'T01', NULL, 'N', 'S', '123', '0', '0', '000191', '0623079040081', 'Rua dos Goitacazes', '15', "
                 "'Centro', '30190050', 'Belo Horizonte', 'MG', '3130303030'), "
                 "('02', 'Filial Dois', 'T02', 'dois@exemplo.com.br', 'S', 'N', NULL, '0', '0', '000272', '1860001230099', 'Avenida João César', "
                 "'400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', '3130313131')",
                 "update PEMPRESA set CGC = '12345678000191', Email = 'empresa@exemplo.com.br'",
                 "update PARFN set ProdutoConsumo = 14",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Loja', '02')",
                 "insert into FORNEC (FORNECEDOR, [Instalação2ANP], [CódigoANPAtividadeEcon], OptanteCPRB) values (7, '55', '4681801', 'S')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('HR', 'Hora')",
                 "insert into [NaturezaOperação] (COD_NAT, DESCR_NAT) values (5, 'Venda | mercadoria'), (6, 'Sem uso')",
                 "insert into OBSERV (CODOBS, DESCOBS) values ('OB1', 'Observação | padrão'), ('OB2', 'Sem uso')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem, ICMS, ipi, REDICMS, TipoItemEFD, CEST, [CódigoGTIN], DATAINC, "
                 "[ItemListaServiço]) values "
                 "(10, 'Parafuso | sextavado', 'UN', '  ', '0', 18, 5, NULL, '00', '0100100', '7891234567895', '2024-02-01 00:00:00', NULL), "
                 "(11, 'Arruela lisa 8 mm', 'CX', '73182200', '1', 12.5, NULL, 33.33, '00', NULL, NULL, NULL, NULL), "
                 "(12, 'Montagem', 'HR', NULL, '0', NULL, NULL, NULL, '09', NULL, NULL, NULL, '1401'), "
                 "(14, 'Material de consumo', 'KG', '99999999', '0', NULL, NULL, NULL, '07', NULL, NULL, NULL, NULL), "
                 "(15, 'Sem uso', 'UN', NULL, '0', NULL, NULL, NULL, '00', NULL, NULL, NULL, NULL)",
                 // 1 a purchase from 7; 2 an NF-e sale to 7 and 9; 3 a transfer to branch 02; 4 cancelled; 5 a purchase without
                 // items; 6 April; 20 a service note sold to 8
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                 "NUMDOC, SERDOC, CODFIS, CODOBS) values "
                 "(1, NULL, 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-03 00:00:00', 200, 200, 'P', 'NF', 4512, '1', '1102', 'OB1'), "
                 "(5, NULL, 'E', 7, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 50, 50, 'P', 'NF', 4513, '1', '1556', NULL), "
                 "(6, NULL, 'E', 10, '001', '01', '2026-04-02 00:00:00', '2026-04-02 00:00:00', 50, 50, 'P', 'NF', 4514, '1', '1102', 'OB2')",
                 "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, [NaturezaOperaçãoEFD]) values "
                 "(1, 1, 10, 3, 33.34, '1102', NULL), (1, 2, 11, 1, 99.98, '1102', NULL), (6, 3, 15, 1, 50, '1102', 6)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, DESTINO, CODOBS) values "
                 "(2, 'Venda', 'S', 7, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 100, 100, 'P', 'NFE', 2123, '1', '5102', NULL, NULL), "
                 "(7, 'Venda', 'S', 9, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 10, 10, 'P', 'NF', 2125, '1', '5102', NULL, 'OB1'), "
                 "(3, 'Transferência', 'S', 8, '001', '01', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 30, 30, 'P', 'NFE', 2124, '1', '5152', '002', NULL), "
                 "(4, 'Venda', 'S', 10, '001', '01', '2026-03-13 00:00:00', '2026-03-13 00:00:00', 30, 30, 'C', 'NFE', 2126, '1', '5102', NULL, NULL), "
                 "(20, 'Nota de Serviço', 'S', 8, '001', '01', '2026-03-20 00:00:00', '2026-03-20 00:00:00', 300, 300, 'P', NULL, 31, 'A', NULL, NULL, NULL), "
                 "(8, 'NFE inutilizada', 'S', 9, '001', '01', '2026-03-21 00:00:00', '2026-03-21 00:00:00', 0, 0, 'C', 'NFE', 2127, '1', '5102', NULL, NULL), "
                 "(9, 'Nota complementar', 'S', 9, '001', '01', '2026-03-22 00:00:00', '2026-03-22 00:00:00', 5, 5, 'P', 'NFE', 2128, '2', '5102', NULL, NULL)",
                 "update DOCREC set RESPFRETE = 1, FRETE = 12.5, BASECALC = 100, ICM = 18, FATURA = 77 where NUMINT = 2",
                 "update DOCREC set RESPFRETE = 9 where NUMINT = 9",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, [NaturezaOperaçãoEFD]) values "
                 "(2, 21, 11, 2, 50, '5102', 5), (7, 22, 11, 1, 10, '5102', NULL), (3, 23, 10, 1, 30, '5152', NULL), (4, 24, 15, 1, 30, '5102', 6), "
                 "(20, 25, 12, 1, 300, NULL, NULL), (9, 26, 11, 1, 5, '5102', NULL), (2, 27, 10, 1, 0, '5405', NULL)",
                 // the sale's items with their taxes; the service note's with its withholdings
                 "update DOCRECIT set BASECALC = 50, ALIQICMS = 18, ICM = 9, CODICMS = '00', CST_PIS = '01', BasePIS = 50, [AlíquotaPIS] = 1.65, "
                 "PIS = 0.83, CST_COFINS = '01', BaseCOFINS = 50, [AlíquotaCOFINS] = 7.6, COFINS = 3.8, IPI = 2.5, CST_IPI = '50', "
                 "LF_ISENCAO = 10, BASESTRIB = 60, ICMSSTINC = 1.8 where ID_ITEM = 21",
                 "update DOCRECIT set PISRetido = 1.95, COFINSRetida = 9, CSLLRetida = 3, IRRF = 4.5, ISS = 15, BaseSegSocial = 300, "
                 "ValorSegSocial = 33 where ID_ITEM = 25",
                 "update DOCREC set RetemISS = 'S' where NUMINT = 20",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The accepted baseline: each person number exists, the period is March 2026 and both
        // origins are on. Tests copy it and spoil one thing at a time.
        opcoes.Matriz = QStringLiteral("01");
        opcoes.Contato = QStringLiteral("902");
        opcoes.Contador = QStringLiteral("900");
        opcoes.Contabilidade = QStringLiteral("901");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.DataIni = QDate(2026, 3, 1);
        opcoes.DataFim = QDate(2026, 3, 31);
        opcoes.Produtos = opcoes.Servicos = true;
        // The file lives in the temporary directory, so a test can list that directory and find
        // whatever a run left behind.
        opcoes.Arquivo = pasta.filePath(QStringLiteral("TAF.TXT"));
    }
    void TearDown() override
    {
        // Clears the process-wide setting before the base takes the connections down.
        reinf::DefinirSoftwareHouse(std::nullopt);
        ModuloConectado::TearDown();
    }

    // Built new for each test and deleted with its contents when the fixture is destroyed.
    QTemporaryDir pasta;
    // Filled at the end of SetUp. A test that needs other options works on a copy, so the baseline
    // stays usable for its later runs.
    OpcoesTaf opcoes;
};

}

TEST(TabelasTaf, RegistrosECamposNaOrdemDoArquivo)
{
    // The pairs stand in the order in which the records are declared, because the names gathered
    // from them are compared as one list with RegistrosTaf at the end. A new record needs its
    // place here as well as its field count.
    const std::pair<const char *, int> esperados[] = {{"T001", 31}, {"T001AN", 5}, {"T002", 20}, {"T003", 43}, {"T005", 3},
                                                      {"T007", 27}, {"T009", 5},   {"T001AK", 2}, {"T013", 70}, {"T015", 43},
                                                      {"T015AE", 29}, {"T082", 12}, {"T082AB", 4}, {"T082AC", 5}};
    QStringList nomes;
    for (const auto &[registro, campos] : esperados) {
        const QString r = QString::fromLatin1(registro);
        nomes << r;
        EXPECT_EQ(CamposTaf(r), campos) << registro;
        // every field of a layout lies inside its record, in order, once
        int anterior = 0;
        // The strict comparison with the previous number proves both order and uniqueness: a
        // repeated or earlier field would not be greater. Gaps are allowed, since a layout may
        // leave fields of the record unfilled.
        for (const CampoTaf &c : LeiauteTaf(r)) {
            EXPECT_EQ(QString::fromLatin1(c.registro), r);
            EXPECT_GT(c.campo, anterior) << registro;
            EXPECT_LE(c.campo, campos) << registro;
            anterior = c.campo;
        }
    }
    EXPECT_EQ(RegistrosTaf(), nomes);
    // An unknown record has no fields and is answered with 0, not with an exception.
    EXPECT_EQ(CamposTaf(QStringLiteral("T999")), 0);
}

TEST(TabelasTaf, CrtValoresEEscritor)
{
    // Upper and lower case "S" give the same code, and an empty column falls to "3" just as "N"
    // does.
    const std::pair<const char *, const char *> crt[] = {{"S", "1"}, {"s", "1"}, {"E", "2"}, {"N", "3"}, {"", "3"}};
    for (const auto &[optante, esperado] : crt)
        EXPECT_EQ(CrtDaFilial(QString::fromLatin1(optante)), QString::fromLatin1(esperado)) << optante;

    // A null writes nothing. Numbers take a decimal comma, drop useless zeros and are rounded at
    // six places, so 0.1234567 becomes 0,123457 and 18.0 becomes 18. Text passes untouched, its
    // outer blanks included, so trimming is the business of whoever fills the line.
    const std::pair<QVariant, const char *> valores[] = {{QVariant(), ""},           {QVariant(12.5), "12,5"},  {QVariant(18.0), "18"},
                                                         {QVariant(0.1234567), "0,123457"}, {QVariant(qint64(7)), "7"}, {QVariant(QStringLiteral(" a ")), " a "}};
    for (const auto &[valor, esperado] : valores)
        EXPECT_EQ(TextoTaf(valor), QString::fromLatin1(esperado)) << valor.toString().toStdString();

    // a line: its name, its fields, a "|" after each; a "|" inside a value is written "/" and listed
    EscritorTaf w;
    LinhaTaf u;
    u.Definir(QStringLiteral("codigo"), QStringLiteral("UN"));
    u.Definir(QStringLiteral("Descricao"), QStringLiteral("Uni|dade"));
    w.Registro(QStringLiteral("T005"), u);
    // T005 has three fields and two were set. The third is still written, empty, which is why the
    // line ends in two bars.
    EXPECT_EQ(w.Linhas(), QStringList{QStringLiteral("|T005|UN|Uni/dade||")});
    ASSERT_EQ(w.Trocas().size(), 1);
    EXPECT_EQ(w.Trocas().at(0).registro, QStringLiteral("T005"));
    // Fields are counted from 1 after the record's name, so the description is field 2 and not 3.
    EXPECT_EQ(w.Trocas().at(0).campo, 2);
    // Linhas holds the lines bare. The CR LF is added when the content is put together.
    EXPECT_EQ(w.Conteudo(), QByteArray("|T005|UN|Uni/dade||\r\n"));
    EXPECT_ANY_THROW(w.Campos(QStringLiteral("T005"), {QStringLiteral("UN")})) << "a line of the wrong field count never reaches the file";
}

TEST(TabelasTaf, SituacaoTipoModalFreteESerie)
{
    // One situation and the code it must give.
    struct Caso {
        SituacaoTaf s;
        const char *codigo;
    };
    // SituacaoTaf is filled by position, so these arguments must follow the order of its members.
    // The kind is read as UTF-8 because kinds can carry accents, and the other texts are plain
    // Latin-1.
    const auto sit = [](bool cancelado, const char *tipo, const char *modelo, const char *status, const char *serie, const char *tabela,
                        const char *cfop) {
        return SituacaoTaf{cancelado, QString::fromUtf8(tipo), QString::fromLatin1(modelo), QString::fromLatin1(status), QString::fromLatin1(serie),
                           QString::fromLatin1(tabela), QString::fromLatin1(cfop)};
    };
    // The rows fix which rule wins when several apply. The first is cancelled, has status 7 and
    // series 890 at once, and still gives 02. The simplified billing gives 08 only as a receivable
    // with CFOP 5929: change the table to DOCPAG or the CFOP to 5102 and it falls back to 00.
    const Caso casos[] = {
        {sit(true, "Venda", "55", "7", "890", "DOCREC", "5102"), "02"},             // cancelled before anything else
        {sit(true, "NFE inutilizada", "55", "", "1", "DOCREC", "5102"), "05"},      // a disabled number, even cancelled
        {sit(false, "Venda", "55", "7", "890", "DOCREC", "5102"), "04"},            // denied
        {sit(false, "nota complementar", "55", "5", "890", "DOCREC", "5102"), "08"}, // series 89x before the kind
        {sit(false, "Nota Complementar", "55", "5", "1", "DOCREC", "5102"), "06"},
        {sit(false, "simples faturamento", "01", "", "1", "DOCREC", "5929"), "08"},
        {sit(false, "Simples faturamento", "01", "", "1", "DOCPAG", "5929"), "00"},
        {sit(false, "Simples faturamento", "01", "", "1", "DOCREC", "5102"), "00"},
        {sit(false, "Venda", "01", "7", "890", "DOCREC", "5102"), "00"},             // model 01 knows no denial nor series 89x
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CodSitTaf(c.s), QString::fromLatin1(c.codigo)) << c.s.tipo.toStdString() << " " << c.s.serie.toStdString();
    // Four codes mark a document written without its participant. The 06 below is the control: a
    // complementary note keeps its own.
    for (const char *codigo : {"02", "03", "04", "05"})
        EXPECT_TRUE(SemParticipante(QString::fromLatin1(codigo)));
    EXPECT_FALSE(SemParticipante(QStringLiteral("06")));

    // The kind is compared without regard to case, and a kind not in the table, or an empty one,
    // counts as an ordinary document, 00.
    const std::pair<const char *, const char *> tipos[] = {{"Devolução", "01"}, {"NOTA COMPLEMENTAR", "02"}, {"Nota de serviço", "06"},
                                                           {"Nota de Serviço", "06"}, {"Venda", "00"}, {"", "00"}};
    for (const auto &[tipo, codigo] : tipos)
        EXPECT_EQ(TipoDocTaf(QString::fromUtf8(tipo)), QString::fromLatin1(codigo)) << tipo;

    // The nullptr of model 55 stands for a null value, which is not the same as an empty text: no
    // transport mode is written for a goods invoice.
    const std::pair<const char *, const char *> modais[] = {{"07", "1"}, {"08", "1"}, {"26", "1"}, {"57", "1"}, {"09", "4"},
                                                            {"10", "6"}, {"11", "2"}, {"27", "2"}, {"55", nullptr}};
    for (const auto &[modelo, modal] : modais)
        EXPECT_EQ(ModalTaf(QString::fromLatin1(modelo)), modal ? QVariant(QString::fromLatin1(modal)) : QVariant()) << modelo;

    // The two sides of the change of the freight codes. The limit is a moment and not a day: a
    // stored 1 stays 1 at midnight of 30 June 2011 and becomes 0 one second later, as the last
    // case shows. From then on 0 becomes 2 and 2 becomes 1. A 9 is kept on both sides, and a null
    // is read like 0.
    const QDateTime ate(QDate(2011, 6, 30), QTime(0, 0)), depois(QDate(2011, 7, 1), QTime(0, 0));
    const std::tuple<QVariant, QDateTime, int> fretes[] = {{1, ate, 1},          {1, depois, 0}, {0, depois, 2},
                                                           {2, depois, 1},       {9, depois, 9}, {9, ate, 9},
                                                           {QVariant(), depois, 2}, {1, ate.addSecs(1), 0}};
    for (const auto &[lido, emissao, escrito] : fretes)
        EXPECT_EQ(FreteTaf(lido, emissao), escrito) << lido.toString().toStdString() << " " << emissao.toString().toStdString();

    // Models 55 and 65 pad the series to three digits, while model 01 keeps it as it is. An empty
    // series becomes 0 before the padding, so it gives 000 or 0 by model.
    EXPECT_EQ(SerieTaf(QStringLiteral("1"), QStringLiteral("55")), QStringLiteral("001"));
    EXPECT_EQ(SerieTaf(QStringLiteral("1"), QStringLiteral("65")), QStringLiteral("001"));
    EXPECT_EQ(SerieTaf(QStringLiteral("1"), QStringLiteral("01")), QStringLiteral("1"));
    EXPECT_EQ(SerieTaf(QString(), QStringLiteral("55")), QStringLiteral("000"));
    EXPECT_EQ(SerieTaf(QString(), QStringLiteral("01")), QStringLiteral("0"));
    // The flag decides first and ignores the rest. Without it, "I" gives 2 from 1 July 2012 and 9
    // up to the day before, and "P" gives 0 on the same first day.
    EXPECT_EQ(IndPgtoTaf(true, QStringLiteral("I"), QDate(2010, 1, 1)), QStringLiteral("1"));
    EXPECT_EQ(IndPgtoTaf(false, QStringLiteral("I"), QDate(2012, 7, 1)), QStringLiteral("2"));
    EXPECT_EQ(IndPgtoTaf(false, QStringLiteral("I"), QDate(2012, 6, 30)), QStringLiteral("9"));
    EXPECT_EQ(IndPgtoTaf(false, QStringLiteral("P"), QDate(2012, 7, 1)), QStringLiteral("0"));
}

TEST(TabelasTaf, CadeiasDoCstDePisECofins)
{
    // A chain's input with the CST it must end in. The name appears in the failure text, as the
    // inputs alone are hard to tell apart.
    struct Caso {
        const char *nome;
        CstTaf c;
        const char *esperado;
    };
    // Sets the two members that choose the chain and leaves the rest at their defaults, so each
    // case shows just the values that matter to it.
    const auto cst = [](OrigemDoItemTaf o, bool pagar) {
        CstTaf c;
        c.origem = o;
        c.pagar = pagar;
        return c;
    };
    using O = OrigemDoItemTaf;
    // push_back stores a copy, so the same variable can go on changing from one case to the next.
    // Each step takes away the value that decided the previous one and so uncovers the next link
    // of the chain. The order of the statements is therefore part of the test.
    std::vector<Caso> casos;
    // payables of the book and of the service notes: the item's, "74" without the supplier's credit, the product's entry CST, by its credit
    for (const O o : {O::Livro, O::Servico}) {
        // The item's 56 wins although the supplier gives no credit. Once the item is cleared, the
        // supplier's "N" gives 74. With "S" the product's entry CST 53 decides, and without that
        // the product's own credit gives 50 or 74.
        CstTaf c = cst(o, true);
        c.item = QStringLiteral("56");
        c.creditoDoFornecedor = QStringLiteral("N");
        casos.push_back({"pagar, do item", c, "56"});
        c.item.clear();
        casos.push_back({"pagar, fornecedor sem crédito", c, "74"});
        c.creditoDoFornecedor = QStringLiteral("S");
        c.produtoEntrada = QStringLiteral("53");
        casos.push_back({"pagar, do produto", c, "53"});
        c.produtoEntrada.clear();
        c.creditoDoProduto = QStringLiteral("S");
        casos.push_back({"pagar, produto com crédito", c, "50"});
        c.creditoDoProduto = QStringLiteral("N");
        casos.push_back({"pagar, produto sem crédito", c, "74"});
    }
    // A received transfer does not look at the item's 01. It takes the document's 70, and with
    // that cleared it ends in 74.
    CstTaf t = cst(O::Livro, false);
    t.transferenciaDeEntrada = true;
    t.item = QStringLiteral("01");
    t.transferencia = QStringLiteral("70");
    casos.push_back({"transferência recebida, do documento", t, "70"});
    t.transferencia.clear();
    casos.push_back({"transferência recebida, sem nada", t, "74"});
    // The remittance gives 08 even with the customer's 07 filled in. As a sale the 07 counts, but
    // only while the customer does not withhold. With "S" the product's exit CST 02 decides, and
    // then its credit gives 01.
    CstTaf r = cst(O::Livro, false);
    r.tipoDoDocumento = QStringLiteral("Simples remessa");
    r.retemDoCliente = QStringLiteral("N");
    r.cstDoCliente = QStringLiteral("07");
    casos.push_back({"remessa", r, "08"});
    r.tipoDoDocumento = QStringLiteral("Venda");
    casos.push_back({"cliente que não retém", r, "07"});
    r.retemDoCliente = QStringLiteral("S");
    r.produtoSaida = QStringLiteral("02");
    casos.push_back({"do produto", r, "02"});
    r.produtoSaida.clear();
    r.creditoDoProduto = QStringLiteral("S");
    casos.push_back({"produto com crédito", r, "01"});
    // The same supplier's "N" that gave 74 on a real item gives 08 here, and the document's own 51
    // comes before it.
    CstTaf b = cst(O::SemItens, true);
    b.item = QStringLiteral("99"); // no item of its own: the document's
    b.creditoDoFornecedor = QStringLiteral("N");
    casos.push_back({"sem itens, fornecedor sem crédito", b, "08"});
    b.documento = QStringLiteral("51");
    casos.push_back({"sem itens, do documento", b, "51"});
    // Here 08 is merely the end of the chain. The next case proves it: with the product's credit
    // on, the same remittance gives 01, which it could not if the kind of document had decided.
    CstTaf br = cst(O::SemItens, false);
    br.tipoDoDocumento = QStringLiteral("Simples remessa"); // the remittance rule is the book's items' only
    casos.push_back({"sem itens, venda", br, "08"});
    br.creditoDoProduto = QStringLiteral("S");
    casos.push_back({"sem itens, produto com crédito", br, "01"});
    CstTaf c = cst(O::Servico, false);
    c.tipoDoDocumento = QStringLiteral("Transferência");
    c.creditoDoProduto = QStringLiteral("S");
    casos.push_back({"serviço recebido", c, "01"});
    // a stored blank stops the chain: the item check lists it
    CstTaf branco = cst(O::Livro, false);
    // A stored blank is not the same as no value. clear() leaves the text null and lets the chain
    // go on to the next link, while blanks, or an empty text that is not null, end it with an
    // empty result. The product's 02 and, further down, the supplier's "N" are there to show that
    // they are not reached.
    branco.item = QStringLiteral("  ");
    branco.produtoSaida = QStringLiteral("02");
    casos.push_back({"item em branco", branco, ""});
    CstTaf brancoPagar = cst(O::Servico, true);
    brancoPagar.item = QStringLiteral("");
    brancoPagar.creditoDoFornecedor = QStringLiteral("N");
    casos.push_back({"item de serviço em branco", brancoPagar, ""});
    for (const Caso &k : casos)
        EXPECT_EQ(CstPisCofinsTaf(k.c), QString::fromLatin1(k.esperado)) << k.nome;
}

TEST(TabelasTaf, LinhasDeImpostoDoItem)
{
    // Both ICMS codes are filled from the start, so the case can switch between them by the regime
    // alone.
    ItemTaf livro;
    livro.qtde = 2;
    livro.valor = 50;
    livro.codicms = QStringLiteral("00");
    livro.csosn = QStringLiteral("102");
    // Shortens each tax line to "code:CST", which checks the lines, their order and their CST in
    // one comparison. A null CST leaves the part after the colon empty.
    const auto codigos = [](const ItemTaf &i) {
        QStringList l;
        for (const LinhaDeImpostoTaf &li : LinhasDeImpostoTaf(i))
            l << li.codigo + u':' + li.cst.toString();
        return l;
    };
    // ICMS, PIS and COFINS always; ST and IPI only above 0
    EXPECT_EQ(codigos(livro), (QStringList{QStringLiteral("02:00"), QStringLiteral("06:"), QStringLiteral("07:")}));
    // The simplified regime swaps the ICMS code 00 for the CSOSN 102, on the tax substitution line
    // too. That line bears the same code 02 as the ICMS itself, so a reader of the file meets 02
    // twice for one item.
    livro.simplesNacional = true;
    livro.icmsST = 1;
    livro.ipi = 2.5;
    livro.cstIpi = QStringLiteral("50");
    EXPECT_EQ(codigos(livro), (QStringList{QStringLiteral("02:102"), QStringLiteral("06:"), QStringLiteral("07:"), QStringLiteral("02:102"),
                                           QStringLiteral("05:50")}));
    // the rate is a percentage: the credit is the amount times the rate over 100
    livro.aliqIcms = 18.0;
    // The exempt value is per unit: 10 times 2 units is 20, and 18 percent of 20 is 3.6. The first
    // line is the ICMS one.
    livro.isencao = 10;
    EXPECT_DOUBLE_EQ(LinhasDeImpostoTaf(livro).front().scred.toDouble(), 3.6);

    // A service item has no ICMS line. It starts with PIS and COFINS even when nothing is
    // withheld.
    ItemTaf servico;
    servico.servico = true;
    servico.qtde = 1;
    servico.valor = 300;
    EXPECT_EQ(codigos(servico), (QStringList{QStringLiteral("06:"), QStringLiteral("07:")})) << "withholdings only above 0";
    // One ISS amount takes two codes: 01 with CST 00 when the customer does not withhold it, 16
    // with CST 01 when he does. It comes last in the list, which is why the checks look at the
    // last line.
    servico.iss = 15;
    servico.retemIss = QStringLiteral("N");
    EXPECT_EQ(codigos(servico).last(), QStringLiteral("01:00"));
    servico.retemIss = QStringLiteral("S");
    EXPECT_EQ(codigos(servico).last(), QStringLiteral("16:01"));
    servico.pagar = true;
    servico.retemIss = QStringLiteral("N");
    EXPECT_EQ(codigos(servico).last(), QStringLiteral("16:01")) << "a payable's ISS is always withheld";
    // The rates are worked back from the amounts: 1.95 over the item's 300 is 0.65 percent, and 33
    // over the base of 300 is 11 percent. Five lines result: PIS, COFINS, the withheld PIS, the
    // social security and the ISS.
    servico.pisRetido = 1.95;
    servico.baseSegSocial = 300;
    servico.valorSegSocial = 33;
    const std::vector<LinhaDeImpostoTaf> l = LinhasDeImpostoTaf(servico);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l.at(2).codigo, QStringLiteral("10"));
    EXPECT_EQ(TextoTaf(l.at(2).aliquota), QStringLiteral("0,65"));
    EXPECT_EQ(l.at(3).codigo, QStringLiteral("13"));
    EXPECT_EQ(TextoTaf(l.at(3).aliquota), QStringLiteral("11"));
    EXPECT_EQ(ImpostosTaf().size(), 14u);
}

TEST_F(ExportacaoTaf, RecusasNaOrdemAntesDeQualquerTabela)
{
    // Returns a spoilt copy of the accepted options. The lambda is generic so that it takes a
    // different closure from each case.
    const auto sem = [this](auto mudar) {
        OpcoesTaf o = opcoes;
        mudar(o);
        return o;
    };
    // A directory that one case gives as the file name. It does not disturb the last check, which
    // lists files and not directories.
    QDir(pasta.path()).mkdir(QStringLiteral("pasta"));
    // Several cases carry two faults, and the message shows which is looked for first: with
    // contact and accountant both cleared the contact is named, and with the dates reversed and
    // branch 99 unknown the dates are named. A branch of blanks counts as not given, and "9a",
    // which is no number, counts as not registered.
    const std::pair<OpcoesTaf, const char *> casos[] = {
        {sem([](OpcoesTaf &o) { o = OpcoesTaf{}; }), "A matriz deve ser informada"},
        {sem([](OpcoesTaf &o) { o.Matriz = QStringLiteral("  "); }), "A matriz deve ser informada"},
        {sem([](OpcoesTaf &o) { o.Contato.clear(); o.Contador.clear(); }), "O Contato deve ser informado"},
        {sem([](OpcoesTaf &o) { o.Contador.clear(); o.Contabilidade.clear(); }), "O Contador deve ser informado"},
        {sem([](OpcoesTaf &o) { o.Contabilidade.clear(); o.DataIni = QDate(); }), "A Contabilidade deve ser informada"},
        {sem([](OpcoesTaf &o) { o.DataFim = QDate(); o.Produtos = o.Servicos = false; }), "Período deve ser informado"},
        {sem([](OpcoesTaf &o) { o.Produtos = o.Servicos = false; }), "Pelo menos uma origem deve ser informada."},
        {sem([](OpcoesTaf &o) { o.DataFim = QDate(2026, 2, 28); o.Matriz = QStringLiteral("99"); }), "A data final do período é anterior à inicial"},
        {sem([](OpcoesTaf &o) { o.Matriz = QStringLiteral("99"); }), "A matriz 99 não está cadastrada"},
        {sem([](OpcoesTaf &o) { o.Contato = QStringLiteral("777"); }), "O Contato 777 não está cadastrado"},
        {sem([](OpcoesTaf &o) { o.Contador = QStringLiteral("9a"); }), "O Contador 9a não está cadastrado"},
        {sem([](OpcoesTaf &o) { o.Contabilidade = QStringLiteral("778"); }), "A Contabilidade 778 não está cadastrada"},
        {sem([](OpcoesTaf &o) { o.Arquivo = QStringLiteral("   "); }), "O nome do arquivo deve ser informado"},
        {sem([this](OpcoesTaf &o) { o.Arquivo = pasta.filePath(QStringLiteral("falta/TAF.TXT")); }), "Não é possível gravar o arquivo '%1/falta/TAF.TXT'"},
        {sem([this](OpcoesTaf &o) { o.Arquivo = pasta.filePath(QStringLiteral("pasta")); }), "Não é possível gravar o arquivo '%1/pasta'"},
    };
    for (const auto &[o, esperado] : casos) {
        // The question is answered with yes, so a refusal here cannot come from the operator.
        const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, o, [](const QString &) { return true; });
        EXPECT_EQ(r.desfecho, DesfechoTaf::Recusado) << esperado;
        // The place of the directory is filled with replace and not arg, because most of these
        // messages have no %1 and arg would warn about it.
        EXPECT_EQ(r.mensagem, QString::fromUtf8(esperado).replace(QStringLiteral("%1"), pasta.path()));
        EXPECT_FALSE(r.tabelasCriadas) << esperado;
    }
    // Hidden files are listed too, so a temporary one under a dotted name would be seen.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no file was written";
}

TEST_F(ExportacaoTaf, CadastrosDoPeriodoComOBlocoDoNCMEAPergunta)
{
    // "Não" saves nothing; the block of NCM comes once, before its product
    QStringList listadas;
    // Counts the calls, because a question asked twice would give the same outcome and pass
    // unnoticed.
    int perguntas = 0;
    // The answers come through two callbacks: the first is the question and returns the operator's
    // choice, the second receives the occurrences line by line.
    const ResultadoTaf nao = ExecutarExportacaoTaf(
        ModuloDados->EmpresaAdm, opcoes,
        [&](const QString &p) {
            ++perguntas;
            EXPECT_EQ(p, QString::fromUtf8("Existem ocorrências na geração. Deseja gerar o arquivo assim mesmo?"));
            return false;
        },
        [&](const QString &l) { listadas << l; });
    EXPECT_EQ(nao.desfecho, DesfechoTaf::NaoGerado) << nao.mensagem.toStdString();
    EXPECT_EQ(nao.mensagem, QString::fromUtf8("Arquivo '%1' não foi gerado pois existem erros de validação").arg(opcoes.Arquivo));
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
    // Product 10 has an NCM of blanks and 12 has none, and both count as not filled. Products 11
    // and 14 have theirs. Product 15 has none either but belongs to no document of the period, so
    // it is not listed.
    EXPECT_EQ(listadas, (CabecalhoDoNCM() + QStringList{QString::fromUtf8("NCM do produto 10 não está preenchido."),
                                                        QString::fromUtf8("NCM do produto 12 não está preenchido.")}));
    // The refused question comes after the tables were made, unlike the refusals before the run.
    EXPECT_TRUE(nao.tabelasCriadas);

    // "Sim": the file, byte for byte; the message names it without its blanks, the file is
    // written under the name as typed
    OpcoesTaf o = opcoes;
    // The blanks are part of the name on disk. The two exists checks below tell both names apart:
    // nothing may appear under the trimmed one.
    o.Arquivo = opcoes.Arquivo + QStringLiteral("  ");
    const ResultadoTaf sim = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, o, [](const QString &) { return true; });
    EXPECT_EQ(sim.desfecho, DesfechoTaf::GeradoComErros) << sim.mensagem.toStdString();
    EXPECT_EQ(sim.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(opcoes.Arquivo));
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
    ASSERT_TRUE(QFile::exists(o.Arquivo));
    const QByteArray bytes = LerTaf(o.Arquivo);
    CompararComGoldenTaf(bytes, "TafDoPeriodo.txt");
    // every line has its record's field count; a participant met as customer and supplier is one line
    int t003 = 0;
    // Counts how often each document number opens a T013. More than one would mean that the two
    // fiscal-book rows of a sale were written as two documents.
    QMap<QByteArray, int> documentos;
    QMap<QByteArray, int> impostosDoItem; // per document number and item, the count of each tax code
    QByteArray documento, item;
    // Splitting at the line feed leaves the carriage return on each line and an empty piece after
    // the last one, which is skipped.
    for (const QByteArray &linha : bytes.split('\n')) {
        if (linha.isEmpty())
            continue;
        ASSERT_TRUE(linha.endsWith("|\r")) << linha.toStdString();
        // The bar before the name and the one at the end give an empty piece each, so the pieces
        // are the fields plus three. "|T005|UN|Uni/dade||" gives six pieces for three fields. It
        // follows that field n is found at index n + 1.
        const QList<QByteArray> campos = linha.chopped(1).split('|');
        const QString registro = QString::fromLatin1(campos.at(1));
        EXPECT_EQ(campos.size() - 3, CamposTaf(registro)) << linha.toStdString();
        if (registro == u"T003" && campos.at(2) == "7")
            ++t003;
        // The assignment inside the index both counts the document and remembers it, since the
        // lines that follow do not repeat its number.
        if (registro == u"T013")
            ++documentos[documento = campos.at(9)];
        // T015 and T015AE depend on the line above them. The last document and item seen are what
        // gives the tax line its key.
        if (registro == u"T015")
            item = campos.at(2);
        if (registro == u"T015AE")
            ++impostosDoItem[documento + '/' + item + '/' + campos.at(2)];
    }
    EXPECT_EQ(t003, 1);
    // the sale of two CFOPs has two fiscal-book rows: one document, its taxes once per item
    for (auto i = documentos.cbegin(); i != documentos.cend(); ++i)
        EXPECT_EQ(i.value(), 1) << i.key().toStdString();
    // Purchases 1 and 5 and the seven receivables of March, with the cancelled sale and the
    // disabled number among them. The April purchase is outside.
    EXPECT_EQ(documentos.size(), 9);
    // The key "2123/1/02" counts two because the first item of that sale has ICMS and tax
    // substitution, both under code 02. Any other tax code may occur once per item, and more would
    // mean that the item was read once for each row of the book.
    for (auto i = impostosDoItem.cbegin(); i != impostosDoItem.cend(); ++i)
        EXPECT_EQ(i.value(), i.key().endsWith("/02") && i.key().startsWith("2123/1/") ? 2 : 1) << i.key().toStdString();
    // The exchanges arrive in the order of the file: the branch's name, the name and street of
    // supplier 7, then a product, a nature and an observation. Each comes from a "|" planted in
    // the fixture.
    QStringList trocadas;
    for (const TrocaDeSeparador &t : sim.trocas)
        trocadas << QStringLiteral("%1.%2").arg(t.registro).arg(t.campo);
    EXPECT_EQ(trocadas, (QStringList{QStringLiteral("T001.6"), QStringLiteral("T003.2"), QStringLiteral("T003.10"), QStringLiteral("T007.2"),
                                     QStringLiteral("T009.2"), QStringLiteral("T001AK.2")}));

    // a declarant that is not industrial lists nothing and asks nothing
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AtividadeEFD = '1' where FILIAL = '01'"));
    // The question must not be asked at all, so the callback itself reports the failure. Its
    // return value only satisfies the signature.
    const ResultadoTaf semNcm = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) {
        ADD_FAILURE() << "no question without occurrences";
        return false;
    });
    EXPECT_EQ(semNcm.desfecho, DesfechoTaf::Gerado);
    EXPECT_EQ(semNcm.mensagem, QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(opcoes.Arquivo));
}

TEST_F(ExportacaoTaf, QuemEmitiuANotaPeloDocumento)
{
    // the purchase without items becomes an NF-e with an observation and a key; who issued it is
    // the document's own mark, and only a third party's NF-e brings its observation and items
    const QString chave = QStringLiteral("31260311222333000181550010000045131000045130");
    // Document 5 has no item rows, which makes it the one to show whether an item is supplied for
    // it. OB2 is used by no other document of March, so a line for it can come only from this
    // purchase.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set CODDOC = 'NFE', CODOBS = 'OB2', ChaveNFE = '%1' where NUMINT = 5").arg(chave));
    // a receivable keeps a third party's key apart, beside its own NF-e's
    const QString chaveDeEntrada = QStringLiteral("31260399888777000166550010000021231000021230");
    // The key of the other party goes in its own column and leaves the one of our own invoice
    // alone.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ChaveNFEEntrada = '%1' where NUMDOC = 2123").arg(chaveDeEntrada));
    // One mark and what the document must then show. A null emissao leaves the column empty.
    struct Caso {
        const char *tabela, *emissao, *numDoc, *indEmit;
        bool comChave, comObservacaoEItem;
    };
    // The numbers are those printed on the documents, not their keys in the table: 4513 is
    // document 5 and 2123 is sale 2. The lower case "p" checks that the mark is read in either
    // case.
    const Caso casos[] = {
        {"DOCPAG", nullptr, "4513", "1", true, true},  // nothing recorded: a payable's note is the supplier's
        {"DOCPAG", "T", "4513", "1", true, true},
        {"DOCPAG", "p", "4513", "0", false, false},    // our own entry NF-e
        {"DOCREC", "T", "2123", "1", true, true},      // a third party's note on a receivable: its entry key
    };
    for (const Caso &c : casos) {
        // Both tables are cleared before each case, or the mark set by the case before would still
        // count in this one.
        ModuloDados->Empresa.execute(QString::fromUtf8("update DOCPAG set [EmissãoNotaFiscal] = NULL"));
        ModuloDados->Empresa.execute(QString::fromUtf8("update DOCREC set [EmissãoNotaFiscal] = NULL"));
        if (c.emissao)
            ModuloDados->Empresa.execute(QString::fromUtf8("update %1 set [EmissãoNotaFiscal] = '%2' where NUMDOC = %3")
                                             .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.emissao), QString::fromLatin1(c.numDoc)));
        const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; });
        ASSERT_EQ(r.desfecho, DesfechoTaf::GeradoComErros) << r.mensagem.toStdString();
        // Keeps the pieces of the one T013 wanted and stays empty if it was not written, which is
        // asserted before its fields are read.
        QList<QByteArray> t013;
        bool observacao = false, dentro = false;
        int itens = 0;
        for (const QByteArray &linha : LerTaf(opcoes.Arquivo).split('\n')) {
            const QList<QByteArray> campos = linha.split('|');
            // Drops the empty piece after the last line feed, so that the indexes 1 and 2 exist
            // below.
            if (campos.size() < 3)
                continue;
            // The observations are listed apart from the documents, so this looks at the whole
            // file and not just at the lines of the wanted document.
            if (campos.at(1) == "T001AK" && campos.at(2) == "OB2")
                observacao = true;
            // Turned on or off at each T013, so the T015 lines counted are those between the
            // wanted document and the next one.
            if (campos.at(1) == "T013")
                dentro = campos.at(9) == c.numDoc;
            if (dentro && campos.at(1) == "T013")
                t013 = campos;
            if (dentro && campos.at(1) == "T015")
                ++itens;
        }
        // Names the case in the failures. The null is written out, because a std::string cannot be
        // made from a null pointer.
        const std::string quem = std::string(c.tabela) + "/" + (c.emissao ? c.emissao : "null");
        ASSERT_FALSE(t013.isEmpty()) << quem;
        EXPECT_EQ(t013.at(4), QByteArray(c.indEmit)) << quem;
        // For the purchase, key, observation and item come and go with the issuer. The sale has
        // its own two items, so their number stays 2, and only the key shows the change.
        if (QByteArray(c.tabela) == "DOCPAG") {
            EXPECT_EQ(t013.at(11), c.comChave ? chave.toLatin1() : QByteArray()) << quem;
            EXPECT_EQ(observacao, c.comObservacaoEItem) << quem;
            EXPECT_EQ(itens, c.comObservacaoEItem ? 1 : 0) << quem;
        } else {
            EXPECT_EQ(t013.at(11), c.comChave ? chaveDeEntrada.toLatin1() : QByteArray()) << quem;
            EXPECT_EQ(itens, 2) << quem;
        }
    }
}

TEST_F(ExportacaoTaf, CodigosDaAnpSoDoFornecedorDoLivroFiscal)
{
    // 11 supplies only a payable service note; 7 is a supplier of the fiscal book. Both have ANP
    // codes on their supplier role, and only 7's are written
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO, CIDADE, PAIS) values "
                                                           "(11, 'Prestadora Onze', '33444555000177', 'MG', 'Belo Horizonte', 'Brasil')"),
                                         false, &ModuloDados->Geral));
    // Service notes leave DOCPAG with a kind and without a fiscal code, and that is the one origin
    // of supplier 11 here. His item is product 12, which the fixture already has.
    for (const char *sql : {
             "insert into FORNEC (FORNECEDOR, [Instalação2ANP], [CódigoANPAtividadeEcon]) values (11, '66', '4731800')",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, NUMDOC, SERDOC) "
             "values (30, 'Nota de Serviço', 'E', 11, '001', '01', '2026-03-15 00:00:00', '2026-03-15 00:00:00', 80, 80, 'P', 77, 'A')",
             "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR) values (30, 31, 12, 1, 80)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; });
    ASSERT_EQ(r.desfecho, DesfechoTaf::GeradoComErros) << r.mensagem.toStdString();
    // Keyed by the participant's number, the first field, so the two suppliers can be compared
    // whatever their order in the file.
    QMap<QByteArray, QList<QByteArray>> t003;
    for (const QByteArray &linha : LerTaf(opcoes.Arquivo).split('\n')) {
        const QList<QByteArray> campos = linha.split('|');
        // The longest index read below is 27, and the size is checked before the name. T003 lines
        // have 46 pieces, so none is lost by this.
        if (campos.size() > 27 && campos.at(1) == "T003")
            t003.insert(campos.at(2), campos);
    }
    // Without this check the empty codes expected for 11 would also be found if he had no line at
    // all, because the map's operator gives an empty entry for an unknown key.
    ASSERT_TRUE(t003.contains("11")) << "the service note's supplier is a participant";
    ASSERT_TRUE(t003.contains("7"));
    // fields 25 and 26
    EXPECT_EQ(t003["11"].at(26), QByteArray());
    EXPECT_EQ(t003["11"].at(27), QByteArray());
    // The control: the same two columns, filled for a supplier of the fiscal book, do reach the
    // file.
    EXPECT_EQ(t003["7"].at(26), QByteArray("55"));
    EXPECT_EQ(t003["7"].at(27), QByteArray("4681801"));
}

TEST_F(ExportacaoTaf, SelecoesDosRegistrosPorModeloEEmitente)
{
    // each select of the register records run alone over the run's own work tables, with every
    // fiscal-book row given one model and issuer in turn: it brings rows exactly for its models
    // (and a third party's NF-e where it takes one), and none of a document that does not count
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, NUMDOC, SERDOC) "
        "values (21, 'Nota de Serviço', 'E', 7, '001', '01', '2026-03-18 00:00:00', '2026-03-18 00:00:00', 80, 80, 'P', 77, 'A')"));
    // The fixture sells a service and buys none. Without this purchase the selects over payable
    // service notes would have no row, and the check that they bring some could not hold.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR) values (21, 4, 12, 1, 80)"));
    // What one select must take. An empty list of models means that it does not look at the model,
    // and the last member lets in model 55 when a third party issued it.
    struct Caso {
        const char *registro;
        int numero;
        bool servicos;
        const char *tabela, *modelos;
        bool nfeDeTerceiro;
    };
    // A second statement of the selects, written apart from SelecoesTaf and in the same order. The
    // two are joined by position, so a select added or moved in one must be added or moved in the
    // other.
    const Caso casos[] = {
        {"T003", 1, false, "DOCREC", "01 1B 04 55 08 8B 57", false},
        {"T003", 2, false, "DOCREC", "08 8B", false},
        {"T003", 3, false, "DOCREC", "01 04", false},
        {"T003", 4, false, "DOCPAG", "01 1B 04 55 06 28 29 07 08 8B 09 10 11 26 27 57 21 22 2D", false},
        {"T003", 5, false, "", "01 1B 04 55", false},
        {"T003", 6, true, "DOCREC", "", false},
        {"T003", 7, true, "DOCPAG", "", false},
        {"T007", 1, false, "DOCREC", "01 1B 04 2D 02 55", false},
        {"T007", 2, false, "DOCPAG", "01 1B 04 55", false},
        {"T007", 3, false, "DOCREC", "01 1B 04 55", false},
        {"T007", 4, false, "DOCPAG", "01 1B 04 55", false},
        {"T007", 5, true, "DOCPAG", "", false},
        {"T007", 6, true, "DOCREC", "", false},
        {"T009", 1, false, "DOCREC", "", false},
        {"T009", 2, false, "DOCPAG", "", false},
        {"T001AK", 1, false, "DOCREC", "01 1B 04 2D", true},
        {"T001AK", 2, false, "DOCPAG", "01 1B 04 06 28 29 07 08 8B 09 10 11 26 27 57 21 22", true},
    };
    const std::span<const SelecaoTaf> selecoes = SelecoesTaf();
    // Fatal, because the loops below use one index for both lists.
    ASSERT_EQ(selecoes.size(), std::size(casos));
    for (size_t i = 0; i < selecoes.size(); ++i) {
        EXPECT_STREQ(selecoes[i].registro, casos[i].registro) << i;
        EXPECT_EQ(selecoes[i].numero, casos[i].numero) << i;
        EXPECT_EQ(selecoes[i].servicos, casos[i].servicos) << i;
        // The select without a table has a null pointer, which is turned into an empty text before
        // the comparison.
        EXPECT_STREQ(selecoes[i].tabela ? selecoes[i].tabela : "", casos[i].tabela) << i;
    }

    // The generation is used only for its work tables. It has to outlive the queries, since the
    // tables go away with it.
    GeracaoTaf g(ModuloDados->EmpresaAdm, opcoes);
    g.CriarTabelasDeTrabalho();
    // Runs one select over this run's tables, whose names are put in place of the two marks, and
    // counts the rows by walking through them.
    const auto linhas = [&](QString sql) {
        sql.replace(QStringLiteral("%TEMPEFD%"), g.TabelaEFD()).replace(QStringLiteral("%TEMPNFS%"), g.TabelaNFS());
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        int n = 0;
        for (; !d.eof(); d.next())
            ++n;
        return n;
    };
    // Gives all rows of the fiscal-book table the same model, issuer and situation. The table of
    // the service notes is not touched, and the expectations for the service selects rest on that.
    const auto definir = [&](const QString &modelo, const char *emitente, const char *situacao) {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QString::fromUtf8("update %1 set ModFiscal = '%2', EmitenteNFEntrada = '%3', [Situação] = '%4'")
                     .arg(g.TabelaEFD(), modelo, QString::fromLatin1(emitente), QString::fromLatin1(situacao)));
        d.execSQL();
    };
    // The 22 models include 00 and 65, which no select names, so a select that had lost its model
    // condition would be caught by them. With two issuers and 17 selects this makes 748
    // combinations.
    const QStringList modelos = QStringLiteral("00 01 1B 02 04 06 07 08 8B 09 10 11 21 22 26 27 28 29 2D 55 57 65").split(u' ');
    for (const QString &modelo : modelos)
        for (const char *emitente : {"P", "T"}) {
            definir(modelo, emitente, "Ativo");
            for (size_t i = 0; i < selecoes.size(); ++i) {
                const Caso &c = casos[i];
                const QStringList seus = QString::fromLatin1(c.modelos).split(u' ', Qt::SkipEmptyParts);
                // The four ways to be taken: a service select, which does not read this table; a
                // select without a model list; a model on the list; and model 55 issued by a third
                // party where the select accepts it.
                const bool leva = c.servicos || seus.isEmpty() || seus.contains(modelo) || (c.nfeDeTerceiro && modelo == u"55" && *emitente == 'T');
                EXPECT_EQ(linhas(ConsultaDaSelecaoTaf(selecoes[i])) > 0, leva)
                    << c.registro << " select " << c.numero << ", model " << modelo.toStdString() << " issued by " << emitente;
                // The same rule exists in memory beside the one in SQL. Both are asked the same
                // question here so that they cannot drift apart.
                EXPECT_EQ(SelecaoAdmite(selecoes[i], modelo, QString::fromLatin1(emitente)), c.servicos ? true : leva) << c.registro << c.numero;
            }
        }
    // With model 01, which most lists include, the rows would count if they were active.
    // Cancelled, they must disappear from the fiscal-book selects, while the service notes keep
    // theirs.
    definir(QStringLiteral("01"), "T", "Cancelado");
    for (size_t i = 0; i < selecoes.size(); ++i)
        EXPECT_EQ(linhas(ConsultaDaSelecaoTaf(selecoes[i])) > 0, casos[i].servicos) << casos[i].registro << " select " << casos[i].numero;
}

TEST_F(ExportacaoTaf, FasesPassosECancelamento)
{
    // the phases in their order, with a step per work table, participant, product, document and
    // apuração; a cancel at any step ends the run without a word, without a question or a file
    struct Registro : ProgressoTaf {
        // Steps are booked under the phase announced last, so a step taken before the first phase
        // would land under an empty name.
        QStringList fases;
        QMap<QString, int> passos; // per phase
        // The step count starts at 1, so the 0 of the full run cancels nothing.
        int cancelarNoPasso = 0, dados = 0;
        void Fase(const QString &texto) override { fases << texto; }
        void AvancarItem() override
        {
            // The step is booked before the cancel is tested, so the count includes the step that
            // throws. EAbort is the exception the export turns into a silent end.
            ++passos[fases.isEmpty() ? QString() : fases.last()];
            if (++dados == cancelarNoPasso)
                throw EAbort();
        }
    };
    // An uncancelled run comes first. It gives the number of steps, from which the last cancel
    // below is taken, and the bytes to compare with at the end.
    Registro inteiro;
    const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; }, {}, &inteiro);
    ASSERT_EQ(r.desfecho, DesfechoTaf::GeradoComErros) << r.mensagem.toStdString();
    EXPECT_EQ(inteiro.fases, (QStringList{QString::fromUtf8("Criando arquivo temporário..."), QStringLiteral("Iniciando consultas..."),
                                          QStringLiteral("Montando arquivo..."), QStringLiteral("Analisando notas do registro T013..."),
                                          QString::fromUtf8("Analisando Apuração da CPRB...")}));
    EXPECT_EQ(inteiro.passos.value(QString::fromUtf8("Criando arquivo temporário...")), 2);
    EXPECT_EQ(inteiro.passos.value(QStringLiteral("Analisando notas do registro T013...")), 9) << "one per document";
    // Read before the file is removed, as the final comparison needs it.
    const QByteArray arquivo = LerTaf(opcoes.Arquivo);
    // a step per participant read (the sales' missing carrier, 0, has no line), branch and product
    EXPECT_EQ(inteiro.passos.value(QStringLiteral("Montando arquivo...")), arquivo.count("|T003|") + arquivo.count("|T007|") + 1);
    // Removed so that a file found after a cancel can only have been written by the cancelled run.
    ASSERT_TRUE(QFile::remove(opcoes.Arquivo));

    // Steps 1 and 2 fall in the making of the two work tables, 5 lies after that phase, and the
    // last is the final step of the whole run, where the file is nearest to being written.
    for (const int passo : {1, 2, 5, inteiro.dados}) {
        Registro cancelado;
        cancelado.cancelarNoPasso = passo;
        bool perguntou = false;
        // The assignment in the callback records that it was asked and answers yes at once.
        const ResultadoTaf c = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [&](const QString &) { return perguntou = true; }, {}, &cancelado);
        EXPECT_EQ(c.desfecho, DesfechoTaf::Cancelado) << passo;
        EXPECT_TRUE(c.mensagem.isEmpty()) << passo;
        EXPECT_FALSE(perguntou) << passo;
        EXPECT_FALSE(QFile::exists(opcoes.Arquivo)) << passo;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << passo;
    }
    // the next run after a cancel makes its tables again and gives the same file
    const ResultadoTaf depois = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; });
    EXPECT_EQ(depois.desfecho, DesfechoTaf::GeradoComErros);
    EXPECT_EQ(LerTaf(opcoes.Arquivo), arquivo);
}

TEST_F(ExportacaoTaf, BlocoDoCSTUmaVezComCadaItemEmBranco)
{
    // blank stored CSTs on two items: one CST block after the NCM one, an occurrence per tax and item
    ModuloDados->Empresa.execute(QStringLiteral("update DOCRECIT set CST_PIS = '', CST_COFINS = ' ' where ID_ITEM = 22"));
    // Item 22 belongs to note 2125 and has both CSTs blank, one empty and one of a single space.
    // Item 26 belongs to note 2128 and has only PIS blank. Its COFINS is null, which lets the
    // rules find a CST, and so it is not listed.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCRECIT set CST_PIS = '' where ID_ITEM = 26"));
    QStringList listadas;
    const ResultadoTaf r = ExecutarExportacaoTaf(
        ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; }, [&](const QString &l) { listadas << l; });
    EXPECT_EQ(r.desfecho, DesfechoTaf::GeradoComErros) << r.mensagem.toStdString();
    // The NCM block comes whole before the CST block. The header stands once, followed by the
    // three blanks in the order of the notes, PIS before COFINS. Both items are product 11, so
    // only the note number tells them apart.
    EXPECT_EQ(listadas, (CabecalhoDoNCM()
                         + QStringList{QString::fromUtf8("NCM do produto 10 não está preenchido."), QString::fromUtf8("NCM do produto 12 não está preenchido.")}
                         + CabecalhoDoCST()
                         + QStringList{QString::fromUtf8("CST do PIS do produto 11 da nota 2125 não está preenchido."),
                                       QString::fromUtf8("CST da COFINS do produto 11 da nota 2125 não está preenchido."),
                                       QString::fromUtf8("CST do PIS do produto 11 da nota 2128 não está preenchido.")}));
    EXPECT_EQ(CabecalhoDoCST().size(), 5);
    EXPECT_TRUE(QFile::exists(opcoes.Arquivo)) << "the items are written all the same";
}

TEST_F(ExportacaoTaf, ComplementoDaFilialComoEstaENaturezaDoCredito)
{
    // a participant's complement loses its trailing blanks, a branch's goes as stored; the
    // payable's credit nature as stored, a blank one empty
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set COMPLEMENT = '  Galpao 3  ' where FILIAL = '02'"));
    // The first value is put into the statement as it stands, quotes included, so that NULL can be
    // passed like the texts. A leading blank survives, as " 3" shows, while a value made of blanks
    // is written empty.
    for (const auto &[natureza, esperado] : {std::pair{"' 3'", " 3"}, std::pair{"'  '", ""}, std::pair{"NULL", ""}}) {
        ModuloDados->Empresa.execute(QStringLiteral("update DOCPAG set NAT_BC_CRED = %1 where NUMINT = 1").arg(QString::fromLatin1(natureza)));
        ASSERT_EQ(ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) { return true; }).desfecho, DesfechoTaf::GeradoComErros);
        QMap<QByteArray, QByteArray> complementos;
        QByteArrayList naturezas;
        bool compra = false;
        for (const QByteArray &linha : LerTaf(opcoes.Arquivo).split('\n')) {
            const QList<QByteArray> campos = linha.split('|');
            // Index 7 is read below. The shorter lines dropped here are of records this test does
            // not look at.
            if (campos.size() < 8)
                continue;
            if (campos.at(1) == "T003")
                complementos.insert(campos.at(2), campos.at(13));
            // Purchase 1 bears the number 4512. The mark holds until the next T013, so the item
            // lines collected are its own.
            if (campos.at(1) == "T013")
                compra = campos.at(9) == "4512";
            if (compra && campos.at(1) == "T015")
                naturezas << campos.at(7);
        }
        // Branch 02 stands among the participants because of the transfer to it. Its blanks on
        // both sides are kept, while supplier 7, stored as "Loja 1  ", loses his.
        EXPECT_EQ(complementos.value("02"), QByteArray("  Galpao 3  "));
        EXPECT_EQ(complementos.value("7"), QByteArray("Loja 1"));
        // The nature belongs to the document but is written on each of its items, and this
        // purchase has two.
        EXPECT_EQ(naturezas, (QByteArrayList{esperado, esperado})) << natureza;
    }
}

TEST_F(ExportacaoTaf, SoUmaOrigemESemDocumentos)
{
    // only the service notes: the fiscal book's work table is empty
    OpcoesTaf o = opcoes;
    o.Produtos = false;
    // Montar builds the lines in memory without the question or the save, so the records can be
    // looked at without a file.
    GeracaoTaf servicos(ModuloDados->EmpresaAdm, o);
    servicos.Montar();
    QStringList registros;
    // Cuts each line to its name and first field, which is enough to follow which records were
    // written and in what order.
    for (const QString &l : servicos.Escritor().Linhas())
        registros << l.section(u'|', 1, 2);
    // One note gives one participant, one unit and one product. The eight tax lines are PIS and
    // COFINS, the five withholdings stored on item 25 and the withheld ISS. They stand in the
    // order of the tax table, where 18 comes before 12.
    EXPECT_EQ(registros, (QStringList{QStringLiteral("T001|T01"), QStringLiteral("T001AN|98765432000110"), QStringLiteral("T002|2"),
                                      QStringLiteral("T003|8"), QStringLiteral("T005|HR"), QStringLiteral("T007|12"), QStringLiteral("T013|1"),
                                      QStringLiteral("T015|1"), QStringLiteral("T015AE|06"), QStringLiteral("T015AE|07"), QStringLiteral("T015AE|10"),
                                      QStringLiteral("T015AE|11"), QStringLiteral("T015AE|18"), QStringLiteral("T015AE|12"), QStringLiteral("T015AE|13"),
                                      QStringLiteral("T015AE|16")}));
    // the run's work tables go with it
    QString efd, nfs;
    {
        // The inner block ends the generation's life. The names are copied out because they are
        // needed after it.
        GeracaoTaf g(ModuloDados->EmpresaAdm, o);
        g.CriarTabelasDeTrabalho();
        efd = g.TabelaEFD();
        nfs = g.TabelaNFS();
        // Shows that the table was really there, since otherwise the two failures expected below
        // would prove nothing.
        EXPECT_NO_THROW(ModuloDados->EmpresaAdm.execute(QStringLiteral("select count(*) from %1").arg(efd)));
    }
    // Reading a table that no longer exists raises an error, which is the sign that the destructor
    // dropped it.
    EXPECT_ANY_THROW(ModuloDados->EmpresaAdm.execute(QStringLiteral("select count(*) from %1").arg(efd)));
    EXPECT_ANY_THROW(ModuloDados->EmpresaAdm.execute(QStringLiteral("select count(*) from %1").arg(nfs)));
    // a period without documents still identifies the declarant
    o = opcoes;
    // No document of the fixture lies in January 2025, so the work tables are empty.
    o.DataIni = QDate(2025, 1, 1);
    o.DataFim = QDate(2025, 1, 31);
    GeracaoTaf vazio(ModuloDados->EmpresaAdm, o);
    vazio.Montar();
    EXPECT_EQ(vazio.Escritor().Linhas().size(), 3);
}

TEST_F(ExportacaoTaf, GravacaoQueFalhaMantemOArquivoAntigo)
{
    // An earlier export stands in place, longer than the limit set below, so that a truncated or
    // replaced file shows in the comparison of its bytes.
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    const QByteArray conteudo(4096, 'x');
    antigo.write(conteudo);
    // Closed before the run, so that the content is out of the buffer and the limit applies only
    // to what the export writes.
    antigo.close();
    // after the last record, at the question, files may no longer grow past a few bytes
    rlimit anterior{};
    // Kept so that the limit can be put back as it was. It belongs to the process and would break
    // later tests that write files.
    getrlimit(RLIMIT_FSIZE, &anterior);
    // Going over the limit raises a signal whose default action ends the process. Ignored, it lets
    // the write fail with an error that the export can report.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    // The question is the one moment that lies after the records are ready and before the file is
    // written. The lack of NCM in the fixture makes sure that it is asked.
    const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, opcoes, [](const QString &) {
        rlimit pouco{16, RLIM_INFINITY};
        // Reads the limits again to keep the hard one. Only the soft limit is lowered to 16 bytes,
        // because a lowered hard limit could not be raised again without privileges.
        getrlimit(RLIMIT_FSIZE, &pouco);
        pouco.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &pouco);
        return true;
    });
    // Restored before the first check, so that the failure reports and anything else that writes
    // are not cut short.
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, sinal);
    EXPECT_EQ(r.desfecho, DesfechoTaf::Falhou);
    // Only the start is compared: the text after the colon is the reason given for the failed
    // write.
    EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8("Arquivo '%1' não foi gerado: ").arg(opcoes.Arquivo))) << r.mensagem.toStdString();
    EXPECT_EQ(LerTaf(opcoes.Arquivo), conteudo);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TAF.TXT")}) << "no temporary left";
}

TEST_F(ExportacaoTaf, ApuracaoDaCPRBDoPeriodo)
{
    // the apuração of the branch and period as its own window computes it: two activities
    ModuloDados->Empresa.execute(QString::fromUtf8("update REF set AtividadeEconomica = '12345678', [AlíquotaCPRB] = 2.5 where NUMREF = 11"));
    // Products 11 and 12 each have an activity and a rate of their own, and product 10, also sold
    // in March, has none. This is where the three lines expected further down come from.
    ModuloDados->Empresa.execute(QString::fromUtf8("update REF set AtividadeEconomica = '87654321', [AlíquotaCPRB] = 4.5 where NUMREF = 12"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into ApuracaoContribuicaoReceitaBruta (id, Filial, DataIni, DataFim, INFO_COMPL) values "
                                                   "(41, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 'Março | CPRB')"));
    // The activity lines must be calculated before the export, which reads them as stored. The
    // process and the adjustment are inserted by hand under the same number, 41.
    fiscal::cprb::CalcularApuracao(ModuloDados->Empresa, 41, QStringLiteral("01"), opcoes.DataIni, opcoes.DataFim);
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "insert into ApuracaoContribuicaoReceitaBrutaProc (idApuracao, NUM_PROC, IND_PROC, CODSUSP, VLRCPRBSUSP) values (41, '5001234', '1', '77', 3.5)"));
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into ApuracaoContribuicaoReceitaBrutaAjustes (idApuracao, TPAJUSTE, CODAJUSTE, VLRAJUSTE, "
                                                   "DESCAJUSTE, DTAJUSTE) values (41, 0, '01', 1.25, 'Ajuste de março', '032026')"));
    // The expected lines are made from the stored figures with TextoTaf. The test therefore checks
    // which column goes to which field and how it is written, and leaves the calculation itself
    // out.
    QStringList esperadas;
    db::Dataset a;
    a.setConnection(&ModuloDados->Empresa);
    a.setSql(QStringLiteral("select a.VL_REC_TOT_EST, i.COD_ATIV_ECON, i.VL_REC_ATIV_ESTAB, i.VL_EXC, i.VL_BC_CONT, i.ALIQ_CONT, i.VL_CONT_APU, "
                            "a.VLRSUSPCPRB from ApuracaoContribuicaoReceitaBruta a join ApuracaoContribuicaoReceitaBrutaIt i on i.idApuracao = a.id "
                            "where a.id = 41 order by i.id"));
    a.open();
    // One T082 per activity, in the order of their id. The totals and the complementary text of
    // the apuração are repeated on each, and the "|" of that text is expected as "/".
    for (; !a.eof(); a.next())
        esperadas << QStringLiteral("|T082|20260301|20260331|%1|%2|%3|%4|%5|%6|%7||Março / CPRB|%8|")
                         .arg(TextoTaf(a.field(0).value()), a.field(1).asString(), TextoTaf(a.field(2).value()), TextoTaf(a.field(3).value()),
                              TextoTaf(a.field(4).value()), TextoTaf(a.field(5).value()), TextoTaf(a.field(6).value()), TextoTaf(a.field(7).value()));
    // Fatal, because the first of these lines is used below to find the place in the file.
    ASSERT_EQ(esperadas.size(), 3) << "the two activities and the products without one";
    esperadas << QStringLiteral("|T082AB|5001234|1|77|3,5|") << QString::fromUtf8("|T082AC|0|01|1,25|Ajuste de março|032026|");

    GeracaoTaf g(ModuloDados->EmpresaAdm, opcoes);
    g.Montar();
    const QStringList linhas = g.Escritor().Linhas();
    // Taking the rest of the lines from the first T082 on compares the order and also proves that
    // nothing follows the last adjustment.
    const qsizetype primeira = linhas.indexOf(esperadas.first());
    ASSERT_GE(primeira, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas.mid(primeira), esperadas) << "the processes and adjustments once, after the activities, at the end of the file";

    // a monthly apuração and a period of two months: refused before the run, naming it
    OpcoesTaf dois = opcoes;
    // The period now contains March but is longer than it. The apuração touches the period without
    // being the same, and that is refused.
    dois.DataFim = QDate(2026, 4, 30);
    const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, dois, [](const QString &) { return true; });
    EXPECT_EQ(r.desfecho, DesfechoTaf::Recusado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("A apuração da CPRB 41 da matriz, de 01/03/2026 a 31/03/2026, não é do período informado"));
    EXPECT_FALSE(r.tabelasCriadas);
    // another branch's apuração, or another month's, is no concern of this one
    OpcoesTaf abril = opcoes;
    // April does not touch the apuração of March. The check is called by itself, and an empty text
    // means that there is no refusal.
    abril.DataIni = QDate(2026, 4, 1);
    abril.DataFim = QDate(2026, 4, 30);
    EXPECT_EQ(RecusaDaExportacaoTaf(ModuloDados->EmpresaAdm, abril), QString());
}

TEST_F(ExportacaoTaf, ExecucoesAoMesmoTempoEmDuasConexoes)
{
    // each run alone first
    OpcoesTaf servicos = opcoes;
    // The second run takes another choice of origins, so that its content differs from the first
    // and a mix-up of tables would show.
    servicos.Produtos = false;
    // A third export of another kind, for the same month and branch, joins in because it works on
    // the same connection as the second run.
    fiscal::contribuicoes::TOpcoesContribuicoes pis;
    pis.DataIni = opcoes.DataIni;
    pis.DataFim = opcoes.DataFim;
    pis.Matriz = QStringLiteral("01");
    pis.Incidencia = QStringLiteral("1");
    pis.Arquivo = pasta.filePath(QStringLiteral("PISCOFINS.TXT"));
    QByteArray taf, tafServicos, contribuicoes;
    {
        // Each reference run ends with its block, so its tables are gone before the next one
        // begins and it cannot be influenced by it.
        GeracaoTaf g(ModuloDados->EmpresaAdm, opcoes);
        g.Montar();
        taf = g.Escritor().Conteudo();
    }
    {
        GeracaoTaf g(ModuloDados->Empresa, servicos);
        g.Montar();
        tafServicos = g.Escritor().Conteudo();
    }
    {
        fiscal::contribuicoes::TGeracaoContribuicoes c(ModuloDados->Empresa, pis);
        c.Montar();
        contribuicoes = c.Escritor().Conteudo();
    }
    // then interleaved: both work tables of each run made before the others read theirs
    GeracaoTaf a(ModuloDados->EmpresaAdm, opcoes);
    // The making of the tables and the writing are separate calls, which is what allows the runs
    // to be interleaved.
    a.CriarTabelasDeTrabalho();
    GeracaoTaf b(ModuloDados->Empresa, servicos);
    b.CriarTabelasDeTrabalho();
    fiscal::contribuicoes::TGeracaoContribuicoes c(ModuloDados->Empresa, pis);
    // The writing goes in the reverse order of the making: the first run reads its tables last,
    // after both others have made and used theirs. A table under a shared name would by then hold
    // the rows of another run.
    c.EscreverBlocos();
    b.EscreverRegistros();
    a.EscreverRegistros();
    // The third export is finished only after the other two have written, so its own state also
    // has to survive them.
    c.Concluir();
    // Different names are what keeps the runs apart. The comparisons of the content then show that
    // it was enough.
    EXPECT_NE(a.TabelaEFD(), b.TabelaEFD());
    EXPECT_EQ(a.Escritor().Conteudo(), taf);
    EXPECT_EQ(b.Escritor().Conteudo(), tafServicos);
    EXPECT_EQ(c.Escritor().Conteudo(), contribuicoes);
    // Guards the comparisons above: were the two contents equal, a swap between the runs would
    // pass.
    EXPECT_NE(taf, tafServicos);
}

// The national service list as a new company holds it: every subitem once, the product's four
// digits beside the code the fiscal files write; run again, its statements keep what an operator
// changed and add nothing.
TEST_F(ExportacaoTaf, ListaDeServicosDoBancoNovo)
{
    // Maps the four digits to the code and the text. The same shape is read back from the
    // database, so both sides can be compared in one step.
    QMap<QString, std::pair<QString, QString>> tabela;
    for (const database::esquema::ItemDaListaDeServicos &i : database::esquema::ItensDaListaDeServicos()) {
        const QString item = QString::fromUtf8(i.item), codigo = QString::fromUtf8(i.codigo), texto = QString::fromUtf8(i.descricao);
        // Checked before the insert, because a map would silently replace the first entry with a
        // second one of the same key.
        EXPECT_FALSE(tabela.contains(item)) << i.item;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d$")).match(codigo).hasMatch()) << i.codigo;
        // The two forms must agree digit by digit: "14.01" without its dot is "1401".
        EXPECT_EQ(QString(codigo).remove(u'.'), item);
        EXPECT_TRUE(!texto.isEmpty() && texto.size() <= 250 && texto.endsWith(u'.')) << i.item;
        tabela.insert(item, {codigo, texto});
    }
    // These five codes must not be offered. The two looked for after them show that the list
    // itself is filled.
    for (const char *vetado : {"0301", "0714", "0715", "1301", "1707"})
        EXPECT_FALSE(tabela.contains(QString::fromLatin1(vetado))) << vetado;
    EXPECT_TRUE(tabela.contains(QStringLiteral("0109")) && tabela.contains(QStringLiteral("4001")));

    // Reads the table afresh at each call. It needs no capture, as ModuloDados is not a local
    // variable.
    const auto lida = [] {
        QMap<QString, std::pair<QString, QString>> m;
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select COD_SER, CODIGO, DESCRICAO from COD_SER order by COD_SER"));
        d.open();
        for (; !d.eof(); d.next())
            m.insert(d.field(0).asString(), {d.field(1).asString(), d.field(2).asString()});
        return m;
    };
    EXPECT_EQ(lida(), tabela);

    // One row is changed and another deleted, the two things that separate an insert of absent
    // rows from one that overwrites.
    ModuloDados->Empresa.execute(QString::fromUtf8("update COD_SER set DESCRICAO = 'Manutenção de máquinas' where COD_SER = '1401'"));
    ModuloDados->Empresa.execute(QStringLiteral("delete from COD_SER where COD_SER = '0102'"));
    // The script is written for a schema still to be named. With the mark removed, the statements
    // go to the connection's own schema. They are run one by one, split at a semicolon before a
    // line break, so that a semicolon inside a line does not cut a statement.
    for (const QString &sql : QString::fromUtf8(database::esquema::InsercaoDaListaDeServicos()).remove(QStringLiteral("{s}.")).split(QStringLiteral(";\n")))
        if (!sql.trimmed().isEmpty())
            ModuloDados->Empresa.execute(sql);
    // The expectation takes over the changed text and nothing else. Since 0102 is still in it, the
    // deleted row has to come back.
    tabela[QStringLiteral("1401")].second = QString::fromUtf8("Manutenção de máquinas");
    EXPECT_EQ(lida(), tabela);
}

TEST_F(ExportacaoTaf, JanelaLembraAsDezOpcoes)
{
    {
        // The block destroys the first window before the second is made, so the values can reach
        // the second only through what was stored.
        TExportacaoTaf janela;
        // Nothing has been stored yet, so this also covers the first opening of the window.
        janela.RestaurarMemorias();
        janela.edtDataIni->setDate(QDate(2026, 3, 1));
        janela.edtDataFim->setDate(QDate(2026, 3, 31));
        janela.edtFilial->setText(QStringLiteral("01"));
        janela.edtContabilista->setText(QStringLiteral("900"));
        janela.edtContabilidade->setText(QStringLiteral("901"));
        janela.edtContato->setText(QStringLiteral("902"));
        janela.edtCRC->setText(QStringLiteral("MG-1"));
        janela.edtNomedoArquivo->setText(QStringLiteral("/tmp/TAF.TXT"));
        // The box for products is left alone, and its "false" is written out all the same.
        janela.cbxServico->setChecked(true);
        janela.GravarMemorias();
    }
    QStringList gravado;
    ModuloDados->LerOpcoes(QStringLiteral("ExportacaoTaf"), gravado);
    // One line per control, with the property after the arrow and dates as day/month/year. Stored
    // options are found by these names, so renaming a control loses what operators have saved.
    EXPECT_EQ(gravado, (QStringList{QStringLiteral("edtDataIni->Date=01/03/2026"), QStringLiteral("edtDataFim->Date=31/03/2026"),
                                    QStringLiteral("edtFilial->Text=01"), QStringLiteral("edtContabilista->Text=900"),
                                    QStringLiteral("edtContabilidade->Text=901"), QStringLiteral("edtContato->Text=902"),
                                    QStringLiteral("edtCRC->Text=MG-1"), QStringLiteral("edtNomedoArquivo->Text=/tmp/TAF.TXT"),
                                    QStringLiteral("cbxProduto->Checked=false"), QStringLiteral("cbxServico->Checked=true")}));
    TExportacaoTaf outra;
    // Ticked before the restore, so that the stored "false" has something to clear if it did.
    outra.cbxProduto->setChecked(true);
    outra.RestaurarMemorias();
    // The window's names and those of the options differ: edtFilial becomes Matriz and
    // edtContabilista becomes Contador.
    const OpcoesTaf o = outra.Opcoes();
    EXPECT_EQ(o.DataIni, QDate(2026, 3, 1));
    EXPECT_EQ(o.DataFim, QDate(2026, 3, 31));
    EXPECT_EQ(o.Matriz, QStringLiteral("01"));
    EXPECT_EQ(o.Contador, QStringLiteral("900"));
    EXPECT_EQ(o.Contabilidade, QStringLiteral("901"));
    EXPECT_EQ(o.Contato, QStringLiteral("902"));
    EXPECT_EQ(o.CRC, QStringLiteral("MG-1"));
    EXPECT_EQ(o.Arquivo, QStringLiteral("/tmp/TAF.TXT"));
    EXPECT_TRUE(o.Servicos);
    EXPECT_TRUE(o.Produtos) << "\"false\" leaves a box as it is";
    EXPECT_EQ(outra.width(), 370);
    EXPECT_EQ(outra.height(), 470);
}

TEST_F(ExportacaoTaf, JanelaDeBordaFixaComListasDeNomeECodigo)
{
    TExportacaoTaf janela;
    janela.RestaurarMemorias();
    janela.show();
    // Asked for after the window is shown, because the size must hold against a request as well as
    // at the opening.
    janela.resize(600, 700);
    EXPECT_EQ(janela.size(), QSize(370, 470)) << "the operator cannot resize it";
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize());

    // the branch list drops down the name and the code; a code typed picks its row
    const QAbstractItemModel *filiais = janela.cbxFilial->model();
    // Fatal, since column 1 is read in the loop below.
    ASSERT_EQ(filiais->columnCount(), 2);
    // Name first and code second. The rows are ordered by name, so branch 02, "Filial Dois",
    // stands before the head office.
    QStringList linhas;
    for (int i = 0; i < filiais->rowCount(); ++i)
        linhas << filiais->index(i, 0).data().toString() + u'/' + filiais->index(i, 1).data().toString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Filial Dois/02"), QString::fromUtf8("Matriz | Peças/01")}));
    // Typing in the field moves the list with no further call, so the two are joined by the change
    // of the text.
    janela.edtFilial->setText(QStringLiteral("02"));
    EXPECT_EQ(janela.cbxFilial->currentText(), QStringLiteral("Filial Dois"));

    // a person's list: "Nome" and "Número", the number typed showing its row before the list is opened
    janela.edtContato->setText(QStringLiteral("902"));
    // The pointer is kept across the opening of the list further down. The test thus also needs
    // the combo box to keep the same model and fill it in place.
    const QAbstractItemModel *pessoas = janela.cbxContato->model();
    ASSERT_EQ(pessoas->columnCount(), 2);
    EXPECT_EQ(pessoas->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(pessoas->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Número"));
    EXPECT_EQ(janela.cbxContato->currentText(), QStringLiteral("Ana Contato"));
    // The number is in the second column of the chosen row, which confirms that the row found is
    // that of 902 and not of someone with the same name.
    EXPECT_EQ(pessoas->index(janela.cbxContato->currentIndex(), 1).data().toString(), QStringLiteral("902"));
    // Opening the list may load more people than the one row shown so far, and more than three are
    // expected after it.
    janela.cbxContato->showPopup();
    janela.cbxContato->hidePopup();
    EXPECT_GT(pessoas->rowCount(), 3);
    EXPECT_EQ(pessoas->columnCount(), 2);
    // The number is held twice, as the visible second column and as the data of the item. They
    // must agree, or a choice from the list would give another person than the one displayed.
    for (int i = 0; i < pessoas->rowCount(); ++i)
        EXPECT_EQ(pessoas->index(i, 1).data().toString(), janela.cbxContato->itemData(i).toString()) << i;
    // Filling the list changes the position of the rows, and the person typed before has to stay
    // chosen.
    EXPECT_EQ(janela.cbxContato->currentText(), QStringLiteral("Ana Contato"));
}
