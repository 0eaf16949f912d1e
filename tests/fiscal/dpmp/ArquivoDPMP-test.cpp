// The DPMP file over a fixture of one month: a test template over the generator's datasets
// written byte for byte; the rows each dataset keeps and leaves out (cancelled, no ANP code,
// another month or branch), the carrier as third party of a customer with an ANP installation,
// the last day whole; a refused statement, a missing template and the switched-off parameter
// write nothing and keep the older file; on both engines.
#include "fiscal/dpmp/ArquivoDPMP.h"
#include "fiscal/dpmp/ArquivoDPMPDadosGeracao.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using fiscal::TArquivoDPMPGerar;
using fiscal::TCampoDoRegistro;
using P = TCampoDoRegistro::Preenchimento;
using E = TCampoDoRegistro::Escala;

// A file that cannot be opened reads as empty, so a missing file shows up as a difference in the
// comparison and not as a separate error.
QByteArray LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a field with the commonest settings as defaults: filled with spaces, not scaled, not a
// date. A test template then states what differs.
TCampoDoRegistro Campo(const QString &e, int largura, P p = P::Espacos, E escala = E::Nenhuma, bool data = false)
{
    TCampoDoRegistro c;
    c.Expressao = e;
    c.Largura = largura;
    c.Preencher = p;
    c.Multiplicar = escala;
    c.Data = data;
    return c;
}

// Writes the reference to a column as the template expects it, dataset."column". The quotes are
// needed because names such as "Série NF" have spaces and accents.
QString F(const char *dados, const char *campo)
{
    return QStringLiteral("%1.\"%2\"").arg(QString::fromUtf8(dados), QString::fromUtf8(campo));
}

fiscal::TBandaDoArquivo Banda(const char *nome, const char *dados, std::vector<TCampoDoRegistro> campos)
{
    fiscal::TBandaDoArquivo b;
    b.Nome = QString::fromUtf8(nome);
    b.Dados = QString::fromUtf8(dados);
    b.Campos = std::move(campos);
    return b;
}

// A template of the ANP's kind: the branch's head, every column of each movement, the totals
// and the stock, quantities in thousandths.
fiscal::TModeloDoArquivoFiscal ModeloDeTeste()
{
    fiscal::TModeloDoArquivoFiscal m;
    // A text within single quotes is a constant: 'H', 'M', 'T' and 'E' begin the lines and tell in
    // the output which band wrote them. DATAREF is written as a date in eight characters.
    m.Bandas.push_back(Banda("Controle", "RegistroControle",
                             {Campo(QStringLiteral("'H'"), 1), Campo(F("RegistroControle", "CódigoARIANP"), 10, P::Zeros),
                              Campo(QStringLiteral("DATAREF"), 8, P::Espacos, E::Nenhuma, true)}));
    // The movement band is built from ColunasDoDPMP(), so a column added there enters the test
    // file by itself and changes the expected bytes.
    std::vector<TCampoDoRegistro> movimento{Campo(QStringLiteral("'M'"), 1)};
    // These names choose the format and must be spelled as in the column table: a name in neither
    // list, other than the date, is written as text.
    const QStringList quantidades{"QtdeANP", "QtdeKG", "MassaEspecífica"};
    const QStringList numeros{"Numint", "MêsReferência", "AnoReferência", "Veículo", "DI", "Número NF", "ValorCaracterística", "RecipienteGLP"};
    for (const fiscal::TColunaDoDPMP &c : fiscal::ColunasDoDPMP()) {
        const QString nome = QString::fromUtf8(c.Nome);
        const QString e = F("RegistroMovimentacao", c.Nome);
        if (quantidades.contains(nome))
            movimento.push_back(Campo(e, 15, P::Zeros, E::Milesimos));
        else if (numeros.contains(nome))
            movimento.push_back(Campo(e, 9, P::Zeros));
        else if (nome == u"Emissão NF")
            movimento.push_back(Campo(e, 8, P::Espacos, E::Nenhuma, true));
        else
            movimento.push_back(Campo(e, nome == u"Tipo" ? 15 : 14));
    }
    m.Bandas.push_back(Banda("Movimento", "RegistroMovimentacao", movimento));
    // Both totals have the same columns, so one layout serves them, with the dataset's name used
    // for the band as well.
    for (const char *d : {"qryTotais998", "qryTotalGeral"})
        m.Bandas.push_back(Banda(d, d,
                                 {Campo(QStringLiteral("'T'"), 1), Campo(F(d, "ProdutoANP"), 10), Campo(F(d, "Classe da OperaçãoANP"), 4),
                                  Campo(F(d, "OperaçãoANP"), 7), Campo(F(d, "TotalQtde"), 15, P::Zeros, E::Milesimos),
                                  Campo(F(d, "TotalQtdeKG"), 15, P::Zeros, E::Milesimos), Campo(F(d, "IdentificaçãoTerceiro"), 14),
                                  Campo(F(d, "Série NF"), 2)}));
    m.Bandas.push_back(Banda("Estoque", "qryEstoque",
                             {Campo(QStringLiteral("'E'"), 1), Campo(F("qryEstoque", "ProdutoANP"), 10),
                              Campo(F("qryEstoque", "OperaçãoANPInicial"), 7), Campo(F("qryEstoque", "EstoqueInicial"), 15, P::Zeros, E::Milesimos),
                              Campo(F("qryEstoque", "EstoqueInicialKG"), 15, P::Zeros, E::Milesimos),
                              Campo(F("qryEstoque", "OperaçãoANPFinal"), 7), Campo(F("qryEstoque", "EstoqueFinal"), 15, P::Zeros, E::Milesimos),
                              Campo(F("qryEstoque", "EstoqueFinalKG"), 15, P::Zeros, E::Milesimos)}));
    return m;
}

// One month of movement in branch 01, around which stand documents that each fail one condition.
// Every test opens or generates from this same data, with the test template already saved in
// PARFN.
class ArquivoDPMP : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The registrations go into the Geral connection, while everything below goes into
        // Empresa, so the generator has to bring the two together to find the CNPJ of a third
        // party.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values "
                                                               "(7, 'Posto Sete', '11222333000144'), (8, 'Distribuidora Oito', '55666777000188'), "
                                                               "(9, 'Refinaria Nove', '99888777000166'), (5, 'Transportes Cinco', '12121212000112')"),
                                             false, &ModuloDados->Geral));
        // FILIAL is emptied first, so that the two branches inserted are the ones that exist and
        // their codes meet no earlier row.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, \"CódigoARIANP\") values ('01', 'Matriz', '123456789'), ('02', 'Filial Dois', '987654321')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, \"Instalação1ANP\", \"Instalação2ANP\") values "
                 "('001', 'Tanques', '01', '1001', null), ('002', 'Base', '01', '1002', '2002'), ('009', 'Outra', '02', '9009', null)",
                 "insert into CLIENTE (CLIENTE, \"CódigoANPMunicípio\", \"CódigoANPAtividadeEcon\") values (7, '3106200', '4731')",
                 "insert into CLIENTE (CLIENTE, \"Instalação2ANP\", \"CódigoANPMunicípio\", \"CódigoANPAtividadeEcon\") values (8, '8008', '3550308', '4681')",
                 "insert into FORNEC (FORNECEDOR, \"CódigoANPMunicípio\", \"CódigoANPAtividadeEcon\") values (9, '3304557', '1921')",
                 "insert into TRANSPORTADORA (Transportadora, \"CódigoANPMunicípio\", \"CódigoANPAtividadeEcon\") values (5, '3170206', '4930')",
                 "insert into REF (NUMREF, CODREF, IDENT, ProdutoANP, ProdutoANPDestino, FATUNIAUX, VOLUME) values "
                 "(1, 'GAS', 'Gasolina', '320102001', '320101001', 0.75, 0.745), (2, 'OLE', 'Óleo', null, null, 0.9, 0.9)",
                 // 20 (an entry whose issue date keeps no time), 10 to a customer, 11 to one with an installation late on the last day, 16 a transfer; left out:
                 // 12 cancelled, 13 a product without code, 14 no operation, 15 April, 17 the other branch
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, NUMDOC, SERDOC, SITPGTO, \"OperaçãoANP\", TRANSPORTE, DESTINO) values "
                 "(10, 'Venda', 'S', 7, '001', '2026-03-10 00:00:00', 500, '1', 'P', '1022015', null, null), "
                 "(11, 'Venda', 'S', 8, '001', '2026-03-31 18:00:00', 501, null, 'P', '1022015', 5, null), "
                 "(12, 'Venda', 'S', 7, '001', '2026-03-12 00:00:00', 502, '1', 'C', '1022015', null, null), "
                 "(13, 'Venda', 'S', 7, '001', '2026-03-12 00:00:00', 503, '1', 'P', '1022015', null, null), "
                 "(14, 'Venda', 'S', 7, '001', '2026-03-12 00:00:00', 504, '1', 'P', null, null, null), "
                 "(15, 'Venda', 'S', 7, '001', '2026-04-01 00:00:00', 505, '1', 'P', '1022015', null, null), "
                 "(16, 'Transferência', 'T', 7, '001', '2026-03-15 00:00:00', 506, '1', 'P', '1012005', 5, '002'), "
                 "(17, 'Venda', 'S', 7, '009', '2026-03-12 00:00:00', 507, '1', 'P', '1022015', null, null)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (10, 1, 1000, 6), (11, 1, 500, 6), (12, 1, 50, 6), "
                 "(13, 2, 70, 6), (14, 1, 80, 6), (15, 1, 90, 6), (16, 1, 200, 6), (17, 1, 30, 6)",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, NUMDOC, SERDOC, SITPGTO, \"OperaçãoANP\") values "
                 "(20, 'Entrada', 'E', 9, '001', '2026-03-05', 900, '2', 'P', '1011002')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (20, 1, 3000, 5)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        GravarModelo(ModeloDeTeste().Gravar());
        arquivo = QDir(pasta.path()).filePath(QStringLiteral("DPMP.txt"));
    }
    // Replaces the template saved by SetUp; the failure test uses it to put in an empty or
    // unreadable one. The value is bound as a parameter because it is raw bytes.
    static void GravarModelo(const QByteArray &modelo)
    {
        db::Dataset d(QStringLiteral("Gravar"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("update PARFN set ModeloArquivoDPMP = :Modelo"));
        d.paramByName(QStringLiteral("Modelo")).setValue(modelo);
        d.execSQL();
    }
    // Walks the dataset from its first row and leaves it at the end, so a caller that needs a
    // current row must position it again. Values are trimmed because fixed-width columns may come
    // padded with spaces.
    static QStringList Coluna(db::Dataset &d, const char *campo)
    {
        QStringList l;
        for (d.first(); !d.eof(); d.next())
            l << d.fieldByName(QString::fromUtf8(campo)).asString().trimmed();
        return l;
    }
    QTemporaryDir pasta;
    QString arquivo;
    // A day in the middle of the month on purpose: the generator takes the whole month of the
    // date, from the entry of the 5th to the sale of the 31st.
    const QDate marco{2026, 3, 17};
};

TEST_F(ArquivoDPMP, AsTrintaEUmaColunasDoRegistro)
{
    const auto colunas = fiscal::ColunasDoDPMP();
    ASSERT_EQ(colunas.size(), 31u);
    // Position, name and the SQL text put in place of a null; nullptr means the column has no
    // replacement. The quotes are part of it: '0' is a text and 0 a number.
    const std::vector<std::tuple<size_t, const char *, const char *>> casos{
        {0, "Tipo", nullptr}, {6, "OperaçãoANP", "'0'"}, {13, "Veículo", "0"}, {14, "IdentificaçãoTerceiro", "'00000000000000'"},
        {19, "DI", "0"}, {21, "Série NF", "'00'"}, {27, "ValorCaracterística", "0"}, {30, "RecipienteGLP", "0"},
    };
    for (const auto &[i, nome, nulo] : casos) {
        EXPECT_STREQ(colunas[i].Nome, nome) << i;
        // A std::string cannot be made from a null pointer, so both sides turn it into an empty
        // text before they are compared.
        EXPECT_EQ(colunas[i].Nulo ? std::string(colunas[i].Nulo) : std::string(), nulo ? std::string(nulo) : std::string()) << nome;
    }
    TArquivoDPMPGerar g;
    g.AbrirConjuntos(QStringLiteral("01"), marco);
    // An ASSERT, because the loop below reads the fields by position. The dataset must give the
    // columns in the order of the table, not just the same names.
    ASSERT_EQ(g.RegistroMovimentacao.fieldCount(), 31);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(g.RegistroMovimentacao.field(i).fieldName(), QString::fromUtf8(colunas[size_t(i)].Nome));
}

// Each list follows the order of the first one, Numint: position 0 is the entry 20, 1 the sale 10,
// 2 the transfer 16 and 3 the sale 11. The four are of one product, so the issue date decides the
// order.
TEST_F(ArquivoDPMP, ConjuntosDoMes)
{
    TArquivoDPMPGerar g;
    g.AbrirConjuntos(QStringLiteral("01"), marco);
    db::Dataset &m = g.RegistroMovimentacao;
    // by product and issue: the entry, the sale, the transfer, the last day's sale
    EXPECT_EQ(Coluna(m, "Numint"), (QStringList{"20", "10", "16", "11"}));
    // The third party is the supplier in the entry, the customer in a plain sale and the carrier 5
    // in the transfer. Sale 11 goes to customer 8, which has an installation code, so it also
    // names the carrier.
    EXPECT_EQ(Coluna(m, "IdentificaçãoTerceiro"), (QStringList{"99888777000166", "11222333000144", "12121212000112", "12121212000112"}))
        << "the customer with an ANP installation: the carrier";
    // The second installation is that of the destination place 002 in the transfer and that of the
    // customer in sale 11; where there is none the column gives 0.
    EXPECT_EQ(Coluna(m, "Instalação2ANP"), (QStringList{"0", "0", "2002", "8008"}));
    // The municipality goes with the third party: sale 11 shows 3170206 of the carrier and not
    // 3550308 of customer 8.
    EXPECT_EQ(Coluna(m, "Município"), (QStringList{"3304557", "3106200", "3170206", "3170206"}));
    // Sale 11 was saved without a series, and the null becomes 00.
    EXPECT_EQ(Coluna(m, "Série NF"), (QStringList{"2", "1", "1", "00"}));
    EXPECT_EQ(Coluna(m, "CódigoARIANP"), (QStringList{"123456789", "123456789", "123456789", "123456789"}));
    EXPECT_EQ(Coluna(g.RegistroControle, "DESCFIL"), QStringList{"Matriz"});
    // Operations are totalled by their first four digits, closed with 998: 1011002 becomes
    // 1011998, 1012005 becomes 1012998 and 1022015 becomes 1022998.
    EXPECT_EQ(Coluna(g.qryTotais998, "OperaçãoANP"), (QStringList{"1011998", "1012998", "1022998"}));
    EXPECT_EQ(Coluna(g.qryTotalGeral, "OperaçãoANP"), (QStringList{"4011998", "4012998"}));
    EXPECT_EQ(Coluna(g.qryEstoque, "ProdutoANP"), QStringList{"320102001"});
}

TEST_F(ArquivoDPMP, ArquivoDeUmModeloDeTeste)
{
    TArquivoDPMPGerar g;
    g.MontarArquivoDPMP(QStringLiteral("01"), marco, arquivo);
    const QByteArray bytes = LerArquivo(arquivo);
    // The file must have no UTF-8 mark at the start, and its last line must also end in CR LF.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/DPMP.txt");
    // With the variable set the output becomes the expected file before it is read back. If the
    // expected file is missing, LerArquivo gives an empty array and the comparison fails.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(bytes, LerArquivo(esperado));
}

// Every case starts and ends with the same older file in the folder. This holds if the generator
// leaves the destination alone until the whole content is ready.
TEST_F(ArquivoDPMP, UmaFalhaNaoGravaNadaEDizPorque)
{
    const QByteArray anterior("arquivo anterior\r\n");
    {
        // The block closes the file, so the older content is on disk before the first case runs.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
    }
    // Runs one refused generation with a new generator, so no dataset stays open from the case
    // before. The message is searched without regard to case, since the engines may write a
    // table's name differently.
    const auto falha = [&](const char *texto) {
        TArquivoDPMPGerar g;
        try {
            g.MontarArquivoDPMP(QStringLiteral("01"), marco, arquivo);
            ADD_FAILURE() << "generated: " << texto;
        } catch (const std::exception &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(texto), Qt::CaseInsensitive)) << e.what();
        }
        EXPECT_EQ(LerArquivo(arquivo), anterior) << texto;
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"DPMP.txt"}) << "no temporary file left";
    };
    // a statement the database refuses: the items' table is gone
    const auto renomear = [](const char *de, const char *para) {
        Criar(NoPostgres() ? QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(QLatin1String(de), QLatin1String(para))
                           : QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(de), QLatin1String(para)));
    };
    renomear("DOCPAGIT", "DOCPAGIT_X");
    falha("DOCPAGIT");
    // The table gets its name back before the next cases, so that what fails in them is the
    // template and not the statement.
    renomear("DOCPAGIT_X", "DOCPAGIT");
    // no template, or one the program cannot read
    GravarModelo(QByteArray());
    falha("modelo do arquivo DPMP");
    // The length is given because the text is treated as raw bytes: nine letters and three control
    // bytes make the 12.
    GravarModelo(QByteArray("TfrReport\x01\x02\x03", 12));
    falha("não é um modelo deste programa");
}

TEST_F(ArquivoDPMP, SemOParametroNaoAbreODialogo)
{
    ModuloDados->Empresa.execute(QStringLiteral("update PARFN set GerarDPMP = 'N'"));
    // The parameters dataset still holds the row read before the update. Closing and opening it
    // again makes the N visible to GerarArquivoDPMP.
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    try {
        fiscal::GerarArquivoDPMP();
        ADD_FAILURE() << "the dialog opened";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "O Tessela não está configurado para gerar o DPMP.");
    }

    // The dialog is made directly, without passing through GerarArquivoDPMP, so its own check can
    // be tested although the parameter is off.
    fiscal::TArquivoDPMPDadosGeracao dialogo;
    dialogo.edtFilial->setText(QStringLiteral("01"));
    dialogo.edtNomedoArquivo->clear();
    try {
        dialogo.btnGerarClick();
        ADD_FAILURE() << "accepted without a file";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Mês de referência, filial e o nome do arquivo devem ser informados");
    }
    // Setting the branch's code also chose its name in the list beside it, without any step by the
    // test.
    EXPECT_EQ(dialogo.cbxFilial->currentText(), QStringLiteral("Matriz"));
}

}
