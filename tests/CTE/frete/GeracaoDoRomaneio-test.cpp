// A romaneio billed on a real company: one transport document per supplier in one save, with
// their values, links and origin invoices; a failure at the third supplier leaves nothing; an
// item billed by another workstation meanwhile fails the save naming it; the undo refuses an
// authorised CT-e and a settled document and takes an untouched one with its links.
#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "support/ModuloConectado.h"

namespace {

// Bills romaneio 1 through the generation functions, without a window, and reads the resulting
// tables back by SQL. The fixture holds one romaneio with four invoices of three suppliers; Dados
// supplies what the operator would fill in. Generation turns the pending items into documents and
// stores each document's number in the items' NUMINT, and that link is what the undo clears and
// what makes an item pending again. The tests therefore check DOCREC and Romaneioit together,
// after success, refusal and injected failure alike.
class GeracaoDoRomaneio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The two states are deleted first so that the rates are known whatever the base already
        // holds. SP has different values in ICMS and ICMSI on purpose: supplier B's expected
        // 284.09 comes from 12 (250 / 0.88), whereas 18 would give 304.88.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (100, 'Cliente', 'MG', 'Belo Horizonte'), "
                 "(201, 'Fornecedor A', 'MG', 'Contagem'), (202, 'Fornecedor B', 'SP', 'Campinas'), (203, 'Fornecedor C', 'MG', 'Betim')",
                 "delete from Estados where Estado in ('MG', 'SP')",
                 "insert into Estados (Estado, Nome, ICMS, ICMSI) values ('MG', 'Minas Gerais', 12, 12), ('SP', 'São Paulo', 12, 18)",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        // The weights add up to 1000, the same figure as the freight, so with RateioFrete 'P' a
        // supplier's share equals its weight: 600, 250 and 150. Supplier A has two invoices, to
        // show that items are summed into one document, and materials and collection orders are
        // left blank on some items.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE) values ('01', 'Matriz', 'MG', 'Contagem')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Pátio', '01')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('301', 'Fretes')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('10', 'Transporte')",
                 "insert into Romaneio (Numrom, Cliente, Embarque, TipoVeiculo, Motorista, UFPlaca, Placa, Vestrol, ValorFrete, AdValoren, "
                 "Categoria, RateioFrete, RespFrete, [Observações]) values (1, 100, '2026-03-02 00:00:00', 'Truck', 'José', 'MG', 'ABC1234', "
                 "'V-9', 1000, 0, '301', 'P', '1', 'Carga seca')",
                 "insert into Romaneioit (Romaneio, Fornecedor, Coddoc, Numdoc, Serdoc, Dataemi, Valor, Peso, Volume, Material, OrdemColeta) values "
                 "(1, 201, 'NF', 11, '1', '2026-03-01 00:00:00', 1000, 300, 3, '', 'OC-1'), "
                 "(1, 201, 'NF', 12, '1', '2026-03-01 00:00:00', 500, 300, 2, 'Milho', ''), "
                 "(1, 202, 'NF', 21, '1', '2026-03-01 00:00:00', 700, 250, 4, 'Soja', 'OC-2'), "
                 "(1, 203, 'NF', 31, '1', '2026-03-01 00:00:00', 300, 150, 1, '', '')",
             })
            Executar(QString::fromUtf8(sql));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Flattens a query into text, with a bar after every value and a line break after every row; a
    // null becomes an empty piece. Rows come in the query's order, so a query expecting several
    // rows needs its own order by.
    static QString Linhas(const QString &sql)
    {
        db::Dataset d(QStringLiteral("linhas"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        QString r;
        for (d.first(); !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                r += d.field(i).value().toString() + u'|';
            r += u'\n';
        }
        return r;
    }
    // A complete set of answers that the generation accepts; tests that need a refusal blank a
    // field in their copy. Service 7 gets its REF row just in the test that issues a service
    // invoice.
    static frete::DadosDaGeracaoDoRomaneio Dados()
    {
        frete::DadosDaGeracaoDoRomaneio d;
        d.DocumentoCT = QStringLiteral("CTE");
        d.SerieCT = QStringLiteral("1");
        d.CFOP = QStringLiteral("5353");
        d.CalculadoAte = QStringLiteral("Belo Horizonte");
        d.DocumentoNFS = QStringLiteral("NFS");
        d.SerieNFS = QStringLiteral("1");
        d.Servico = 7;
        d.Local = QStringLiteral("001");
        d.CentroDeCusto = QStringLiteral("10");
        d.Vencimento = QDate(2026, 4, 2);
        return d;
    }
};

TEST_F(GeracaoDoRomaneio, TresFornecedoresTresDocumentosNumaGravacao)
{
    const auto gerados = frete::GerarDocumentosDoRomaneio(1, Dados());
    ASSERT_EQ(gerados.size(), 3u);
    // 1,000.00 by weight 600/250/150, grossed up at 12 % (SP's interstate rate for B)
    const double valores[] = {681.82, 284.09, 170.45};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(gerados[i].NotaDeServico);
        EXPECT_NEAR(gerados[i].Valor, valores[i], 1e-9) << i;
    }
    const QString a = QString::number(gerados[0].Numint);
    // Weight, volumes and goods value are sums over supplier A's two items: 300 + 300, 3 + 2 and
    // 1000 + 500. Soja and OC-2, however, stand on supplier B's item, while A's own carry Milho
    // and OC-1. The species and collection order are thus expected from the romaneio as a whole,
    // and taking them from the document's own items would fail here.
    EXPECT_EQ(Linhas(QStringLiteral("select Tipo, CLIENTE, REMETENTE, DESTINAT, CODDOC, CODFIS, VALORLCTO, VALUNITRP, PESOLIQ, QTDETRP, "
                                    "VALMERCTRP, ESPECIE, SITPGTO, RespFreteCtr, OBSERVACAO from DOCREC where NUMINT = %1")
                         .arg(a)),
              QString::fromUtf8("Conhecimento de transporte|100|201|100|CTE|5353|681.82|681.82|600|5|1500|Soja|P|1|"
                                "Carga seca - Vestrol: V-9 - Ordem de coleta: OC-2|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select CODDOC, NUMDOC, VALOR from docori where NUMINT = %1 order by NUMDOC").arg(a)),
              QStringLiteral("NF|11|1000|\nNF|12|500|\n"));
    // In DOCRECEV the column NUMDOC holds the internal number, not the printed one; the romaneio's
    // category receives the document's whole value.
    EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, VALOR from DOCRECEV where NUMDOC = %1").arg(a)), QStringLiteral("301|681.82|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from Romaneioit where NUMINT is null")), QStringLiteral("0|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select Fornecedor, count(distinct NUMINT) from Romaneioit group by Fornecedor order by Fornecedor")),
              QStringLiteral("201|1|\n202|1|\n203|1|\n"));
    // nothing pending: a second run is refused
    EXPECT_THROW(frete::GerarDocumentosDoRomaneio(1, Dados()), EErro);
}

// Each column a generated document is filled with, against the row as stored: numbers to the
// cent, dates by the day, texts without the blanks a fixed-width column keeps; "" for null.
struct ColunaPreenchida {
    const char *coluna, *valor;
};

// Reads the listed columns in a single select and expects exactly one row; %1 in the condition
// stands for the internal number. The ASSERT on the row count needs a void function and leaves
// this one alone, so the calling test goes on after a failure.
void CompararColunas(qint64 numint, const char *tabela, const std::vector<ColunaPreenchida> &colunas, const char *condicao = "NUMINT = %1")
{
    QStringList nomes;
    for (const ColunaPreenchida &c : colunas)
        nomes << QString::fromUtf8(c.coluna);
    db::Dataset d(QStringLiteral("colunas"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    // The condition gets its number first; the three pieces then go in through one arg call, which
    // does not look for place markers inside the inserted texts.
    d.setSql(QStringLiteral("select %1 from %2 where %3").arg(nomes.join(QStringLiteral(", ")), QString::fromLatin1(tabela),
                                                            QString::fromLatin1(condicao).arg(numint)));
    d.open();
    ASSERT_EQ(d.recordCount(), 1) << tabela << ' ' << numint;
    for (const ColunaPreenchida &c : colunas) {
        const QVariant v = d.fieldByName(QString::fromUtf8(c.coluna)).value();
        const QString esperado = QString::fromUtf8(c.valor);
        bool numero = false;
        // The expected text decides the kind of comparison. Whatever parses as a number is
        // compared as one, codes included: "001" is checked as 1, so leading zeros play no part,
        // and "681.82" matches however the column is typed.
        const double n = esperado.toDouble(&numero);
        if (esperado.isEmpty())
            EXPECT_TRUE(v.isNull() || v.toString().trimmed().isEmpty()) << c.coluna << ": " << v.toString().toStdString();
        else if (numero)
            EXPECT_NEAR(v.toDouble(), n, 1e-9) << c.coluna << ": " << v.toString().toStdString();
        else if (esperado.size() == 10 && esperado[4] == u'-')
            EXPECT_EQ(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate) : v.toString().left(10), esperado) << c.coluna;
        else
            EXPECT_EQ(v.toString().trimmed(), esperado) << c.coluna;
    }
}

// The transport document of supplier A, every column the generation fills.
TEST_F(GeracaoDoRomaneio, ColunasDoConhecimento)
{
    const auto gerados = frete::GerarDocumentosDoRomaneio(1, Dados());
    ASSERT_EQ(gerados.size(), 3u);
    CompararColunas(gerados[0].Numint, "DOCREC",
                    {{"DATAEMI", "2026-03-02"},
                     {"LOCAL", "001"},
                     {"DESTINAT", "100"},
                     {"CODDOC", "CTE"},
                     {"SERDOC", "1"},
                     {"CODFIS", "5353"},
                     {"DATSAI", "2026-03-02"},
                     {"REMETENTE", "201"},
                     {"LOCLIMITE", "Belo Horizonte"},
                     {"RespFreteCtr", "1"},
                     {"PESOLIQ", "600"},
                     {"CLIENTE", "100"},
                     {"VALUNITRP", "681.82"},
                     {"VALOR", "681.82"},
                     {"DATAVENC", "2026-04-02"},
                     {"MARCA", "Truck"},
                     {"UFPLACA", "MG"},
                     {"PLACA", "ABC1234"},
                     {"MOTORISTA", "José"},
                     {"ESPECIE", "Soja"},
                     {"QTDETRP", "5"},
                     {"SITPGTO", "P"},
                     {"OBSERVACAO", "Carga seca - Vestrol: V-9 - Ordem de coleta: OC-2"}});
}

// The client pays: the supplier in the branch's city (but for letter case) gets a service
// invoice with its one item; the others transport documents from the client to the supplier.
TEST_F(GeracaoDoRomaneio, ClientePagaNotaDeServicoNaCidadeDaFilial)
{
    // Supplier A was already in the branch's city in the fixture and still got a transport
    // document, because RespFrete was '1'. Changing it to '3' is what brings the city into play;
    // the capitals show that Contagem and CONTAGEM count as the same city.
    Executar(QStringLiteral("update FILIAL set CIDADE = 'CONTAGEM'"));
    Executar(QStringLiteral("update Romaneio set RespFrete = '3'"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Unidade) values (7, 'S7', 'Frete', 'S', 'UN')"));
    const auto gerados = frete::GerarDocumentosDoRomaneio(1, Dados());
    ASSERT_EQ(gerados.size(), 3u);
    ASSERT_TRUE(gerados[0].NotaDeServico);
    EXPECT_FALSE(gerados[1].NotaDeServico);
    EXPECT_FALSE(gerados[2].NotaDeServico);
    // With the sender and recipient columns empty, the supplier is named in the observation
    // instead. The value stays at 681.82, the same grossed-up share as on a transport document.
    CompararColunas(gerados[0].Numint, "DOCREC",
                    {{"Tipo", "Nota de serviço"},
                     {"DATAEMI", "2026-03-02"},
                     {"LOCAL", "001"},
                     {"CLIENTE", "100"},
                     {"CODDOC", "NFS"},
                     {"SERDOC", "1"},
                     {"DATAVENC", "2026-04-02"},
                     {"SITPGTO", "P"},
                     {"OBSERVACAO", "Carga seca - Vestrol: V-9 - Fornecedor: 201 - Fornecedor A"},
                     {"REMETENTE", ""},
                     {"DESTINAT", ""}});
    CompararColunas(gerados[0].Numint, "DOCRECIT", {{"NUMREF", "7"}, {"QTDE", "1"}, {"VALOR", "681.82"}});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from docori where NUMINT = %1").arg(gerados[0].Numint)), QStringLiteral("0|\n"));
    // The direction is reversed compared with RespFrete '1': the client, 100, is now the sender
    // and supplier 202 the recipient.
    CompararColunas(gerados[1].Numint, "DOCREC", {{"Tipo", "Conhecimento de transporte"}, {"REMETENTE", "100"}, {"DESTINAT", "202"}, {"RespFreteCtr", "3"}});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from Romaneioit where NUMINT is null")), QStringLiteral("0|\n"));
}

TEST_F(GeracaoDoRomaneio, FalhaNoTerceiroNaoDeixaDocumentoNemVinculo)
{
    if (NoPostgres())
        GTEST_SKIP() << "the failure is injected by a SQLite trigger";
    // The trigger fires on supplier C, when the documents of A and B have already been inserted.
    // ABORT in SQLite undoes just the failing statement and keeps earlier ones of the transaction,
    // so the empty tables checked below prove that the generation rolls back as a whole.
    ModuloDados->Empresa.executeNative(
        QStringLiteral("CREATE TRIGGER falha_terceiro BEFORE INSERT ON DOCREC WHEN NEW.REMETENTE = 203 BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
    EXPECT_THROW(frete::GerarDocumentosDoRomaneio(1, Dados()), std::exception);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("0|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from Romaneioit where NUMINT is not null")), QStringLiteral("0|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from docori")), QStringLiteral("0|\n"));
}

TEST_F(GeracaoDoRomaneio, DadosQueFaltamSaoRecusados)
{
    auto d = Dados();
    d.CentroDeCusto.clear();
    EXPECT_EQ(frete::RecusaDosDadosDaGeracao(d), QString::fromUtf8("Local, CFOP, data de vencimento, serviço e centro de custo devem ser informados"));
    // The generation applies the same check itself, so a caller that never asks for the refusal
    // text is stopped too.
    EXPECT_THROW(frete::GerarDocumentosDoRomaneio(1, d), EErro);
    EXPECT_EQ(frete::RecusaDosDadosDaGeracao(Dados()), QString());
}

TEST_F(GeracaoDoRomaneio, EstornoRecusaAutorizadoEQuitado)
{
    const auto gerados = frete::GerarDocumentosDoRomaneio(1, Dados());
    ASSERT_EQ(gerados.size(), 3u);
    const qint64 a = gerados[0].Numint, b = gerados[1].Numint;
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno) values (900, '5')"));
    Executar(QStringLiteral("update DOCREC set ID_DADOSNFE20 = 900 where NUMINT = %1").arg(a));
    Executar(QStringLiteral("update DOCREC set SITPGTO = 'Q' where NUMINT = %1").arg(b));
    const auto todos = frete::DocumentosDoRomaneio(ModuloDados->Empresa, 1);
    ASSERT_EQ(todos.size(), 3u);
    try {
        // One call with all three documents: the refusal of one must also keep the third, which
        // could be undone by itself, as the counts of 3 and 0 below confirm.
        frete::EstornarDocumentos(ModuloDados->Empresa, QStringLiteral("Romaneioit"), todos);
        ADD_FAILURE() << "an authorised CT-e was undone";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QString::number(a))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("3|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from Romaneioit where NUMINT is null")), QStringLiteral("0|\n"));
    EXPECT_FALSE(frete::RecusaDoEstorno(ModuloDados->Empresa, b).isEmpty());
    EXPECT_THROW(frete::EstornarDocumentos(ModuloDados->Empresa, QStringLiteral("Romaneioit"), {b}), EErro);
    // the untouched one goes with its links; its supplier is pending again
    frete::EstornarDocumentos(ModuloDados->Empresa, QStringLiteral("Romaneioit"), {gerados[2].Numint});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCREC")), QStringLiteral("2|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select Fornecedor from Romaneioit where NUMINT is null")), QStringLiteral("203|\n"));
    // Just supplier C is pending now, yet its value must be the 170.45 of the first run. The share
    // is still taken over the romaneio's full weight, 150 of 1000; over the pending items alone it
    // would be the entire freight, 1136.36 after grossing up.
    const auto outra = frete::GerarDocumentosDoRomaneio(1, Dados());
    ASSERT_EQ(outra.size(), 1u);
    EXPECT_NEAR(outra[0].Valor, 170.45, 1e-9);
}

// Two workstations bill one loading order: the second link finds it billed and says by whom.
TEST_F(GeracaoDoRomaneio, OrdemJaFaturadaFalhaComOItem)
{
    Executar(QString::fromUtf8("insert into OrdCarregamentoCT (Numord, Remetente, [Destinatário], [Emissão], Valor) values "
                               "(5, 100, 201, '2026-03-02 00:00:00', 150), (6, 100, 201, '2026-03-02 00:00:00', 50)"));
    db::Connection &c = ModuloDados->Empresa;
    // No document 70 is created in DOCREC; the linking is tested with bare numbers.
    frete::VincularAoDocumento(c, QStringLiteral("OrdCarregamentoCT"), QStringLiteral("Numord"), {5, 6}, 70);
    {
        db::TransactionGuard t(c);
        try {
            // Both orders are already billed, and the list is reversed so that 6 comes first: the
            // message must name the item at which the linking stopped.
            frete::VincularAoDocumento(c, QStringLiteral("OrdCarregamentoCT"), QStringLiteral("Numord"), {6, 5}, 71);
            ADD_FAILURE() << "an order billed twice";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("O item 6 já foi faturado no documento 70"));
        }
    }
    EXPECT_EQ(Linhas(QStringLiteral("select Numord, Numint from OrdCarregamentoCT order by Numord")), QStringLiteral("5|70|\n6|70|\n"));
}

}
