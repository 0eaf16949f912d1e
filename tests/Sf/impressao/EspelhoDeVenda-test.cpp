// The goods invoices' data forms on a real database: each item line prints the number of its
// IPI code among the document's, the item's specification is at hand, and the grouped items
// are read only with the installation option; the entry rewrite reads the payable side.
#include "Sf/impressao/EspelhoDocServico.h"
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/db/Field.h"

using testsupport::textos;

namespace espelhodevenda_teste {

class EspelhoDeVenda : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
        executar(QStringLiteral("insert into REF (Numref, Ident, Tipo, Codipi, TipRef) values (1, 'Cadeira', 'G', 'B', 'MOV'), (2, 'Mesa', 'G', 'A', 'MOV'),"
                                " (3, 'Banco', 'G', 'B', 'MOV')"));
        executar(QStringLiteral("insert into REFESP (NUMESP, NUMREF, CLIENTE) values (7, 2, 10)"));
        executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Venda', 10, 'NF', 1, 90, 90)"));
        numint = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
        executar(QStringLiteral("insert into PEDVENDA (NUMPED) values (1)"));
        executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, Altura, Largura) values (1, 1, 1, 2, 0.5, 2), (2, 1, 2, 1, null, null)"));
        executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, PedVendaIt, NUMESP) values (%1, 1, 2, 10, 1, null),"
                                " (%1, 2, 1, 50, 2, 7), (%1, 3, 1, 20, null, null)")
                     .arg(numint));
    }
    void TearDown() override
    {
        sf::DefinirEspelhoVendaItensAgrupados(false);
        JanelaConectada::TearDown();
    }
    static void Abrir(TVisualizacaoDeRelatorio &forma)
    {
        for (db::Dataset *d : forma.DataSets())
            if (!d->isActive())
                d->open();
    }
    int numint = 0;
};

// Codes B, A, B: A is 1 and B is 2, and the three lines print 2, 1, 2; the second item's
// specification is read as the report reaches it. Without the option nothing is grouped.
TEST_F(EspelhoDeVenda, CodigosIPINumeradosEEspecificacaoDoItem)
{
    sf::DefinirEspelhoVendaItensAgrupados(false);
    TEspelhoDocVenNP forma;
    EXPECT_FALSE(forma.DataSets().contains(&forma.ItensGrupo));
    EXPECT_FALSE(forma.DataSets().contains(&forma.CodigoIPIGrupo));
    Abrir(forma);
    ASSERT_EQ(forma.Documentos.recordCount(), 1);
    QStringList codigos;
    for (forma.CodigoIPI.first(); !forma.CodigoIPI.eof(); forma.CodigoIPI.next())
        codigos << forma.CodigoIPI.fieldByName(QStringLiteral("CODIPI")).asString() + u'=' + forma.CodigoIPI.fieldByName(QStringLiteral("ID")).asString();
    EXPECT_EQ(codigos, (QStringList{"A=1", "B=2"}));
    forma.Itens.first();
    forma.Itens.next();
    ASSERT_TRUE(forma.Especificacao.isActive());
    EXPECT_EQ(forma.Especificacao.recordCount(), 1);
    EXPECT_EQ(forma.Especificacao.fieldByName(QStringLiteral("NUMREF")).asInteger(), 2);
    ASSERT_TRUE(forma.Preparar());
    EXPECT_EQ(textos(forma.Preparado(), QStringLiteral("DetItemCodigoIPI")), (QStringList{"2", "1", "2"}));
    EXPECT_EQ(textos(forma.Preparado(), QStringLiteral("DetItemDescricao")), (QStringList{"Cadeira", "Mesa", "Banco"}));
    EXPECT_FALSE(forma.ItensGrupo.isActive());
}

// With the option the items of the sales orders group by product: the chair's 20.00 over its
// area of 2 m² (0.5 × 2 × 2) is 10.00 a metre; the table has no area and keeps its value; the
// bench has no order item and is left out. A customer of class 'B' halves value and area.
TEST_F(EspelhoDeVenda, ItensAgrupadosPorProdutoComAreaDoPedido)
{
    sf::DefinirEspelhoVendaItensAgrupados(true);
    const auto agrupados = [this] {
        TEspelhoDocVenNP forma;
        Abrir(forma);
        QStringList linhas;
        for (forma.ItensGrupo.first(); !forma.ItensGrupo.eof(); forma.ItensGrupo.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(forma.ItensGrupo.fieldByName(QStringLiteral("CODIPI")).asString())
                          .arg(forma.ItensGrupo.fieldByName(QStringLiteral("Valor")).asFloat())
                          .arg(forma.ItensGrupo.fieldByName(QStringLiteral("Metragem")).asFloat())
                          .arg(forma.ItensGrupo.fieldByName(QStringLiteral("Qtde")).asFloat())
                          .arg(forma.CodigoIPIGrupo.fieldByName(QStringLiteral("ID")).asInteger());
        linhas.sort();
        return linhas;
    };
    EXPECT_EQ(agrupados(), (QStringList{"A 50 0 1 1", "B 10 2 2 2"}));
    executar(QStringLiteral("insert into CLIENTE (CLIENTE, CLASSIFIC) values (10, 'B')"));
    EXPECT_EQ(agrupados(), (QStringList{"A 25 0 1 1", "B 5 1 2 2"}));
}

// A transfer of 25 items at 20 a page: two pages numbered 1 of 2 and 2 of 2, the totals only on
// the second and asterisks in their place on the first; a transfer that fits one page prints no
// page count and no asterisks.
TEST_F(EspelhoDeVenda, TransferenciaEmPaginasComTotaisNaUltima)
{
    executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Transferência', 10, 'TR', 5, 250, 250)"));
    const int transferencia = valor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
    for (int i = 0; i < 25; ++i)
        executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, %2, 1, 10)").arg(transferencia).arg(1 + i % 3));
    TEspelhoDocVenTRF forma;
    forma.Documentos.paramByName(QStringLiteral("ITENS")).setValue(20);
    Abrir(forma);
    ASSERT_EQ(forma.Documentos.recordCount(), 1);
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Paginas")).asInteger(), 2);
    ASSERT_TRUE(forma.Preparar());
    const report::PreparedReport &r = forma.Preparado();
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("memPaginaTRF")), QStringList{QStringLiteral("Pagina 1 / 2")});
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("memPaginaTRF")), QStringList{QStringLiteral("Pagina 2 / 2")});
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("DetItemProduto")).size(), 20);
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("DetItemProduto")).size(), 5);
    EXPECT_TRUE(textos(r.pages[0], QStringLiteral("memTotalTRF")).isEmpty());
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("memTotalTRF")).size(), 1);
    // the first page shows asterisks where the totals go, the last none
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("memTotalPendenteTRF")), QStringList{QStringLiteral("Total: ****************")});
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("memTotalPendenteTRF")), QStringList{QString()});
    EXPECT_EQ(textos(r.pages[0], QStringLiteral("memDestino")), QStringList{QString::fromUtf8("TR 5 Olaria d'Ávila")});
    EXPECT_EQ(textos(r.pages[1], QStringLiteral("memDestinoSeguinte")), QStringList{QString::fromUtf8("TR 5 Olaria d'Ávila")});

    forma.Documentos.close();
    forma.Documentos.paramByName(QStringLiteral("ITENS")).setValue(30);
    Abrir(forma);
    ASSERT_TRUE(forma.Preparar());
    ASSERT_EQ(forma.Preparado().pageCount(), 1);
    EXPECT_EQ(textos(forma.Preparado(), QStringLiteral("memPaginaTRF")), QStringList{QString()});
    EXPECT_EQ(textos(forma.Preparado(), QStringLiteral("memTotalPendenteTRF")), QStringList{QString()});
}

// A sale without a customer is addressed to the person of its destination place; the invoice
// reads its instalments (its own first), one salesperson, the document's CFOP before its items'
// other ones, and no branch. A transfer lists every salesperson and both branches with the
// company's CNPJ.
TEST_F(EspelhoDeVenda, DestinatarioPeloLocalEDetalhesDaNota)
{
    for (const char *sql : {
             "INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CIDADE, Inativo) VALUES (20, 'Filial Norte Ltda', 'Recife', 'N'),"
             " (31, 'Vendedor Um', null, 'N'), (32, 'Vendedor Dois', null, 'N')",
             "INSERT INTO TabelasQVR..CODFIS (CODFIS, DESCCOD) VALUES ('5102', 'Venda de mercadoria'), ('5405', 'Venda com ST')",
             "insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '0001'), ('002', 'Norte', '0002')",
             "insert into LOCAL (LOCAL, FILIAL, NUMCAD) values ('L1', '001', null), ('L2', '002', 20)",
             "update PEMPRESA set CGC = '12345678000199'",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO, LOCAL, DESTINO, CODFIS, DATAVENC) values"
             " (501, 'Venda', null, 'NF', 9, 40, 100, 'L1', 'L2', '5102', '2026-06-01 00:00:00'),"
             " (502, 'Transferência', null, 'TR', 10, 10, 10, 'L1', 'L2', '5102', '2026-06-01 00:00:00')",
             "insert into DOCRECVC (NUMINT, DATAVENC, VALOR) values (501, '2026-07-01 00:00:00', 60)",
             "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODFIS) values (501, 1, 1, 100, '5405'), (501, 2, 1, 0, '5102'),"
             " (502, 1, 1, 10, null)",
             "insert into DOCRECVND (NUMINT, VENDEDOR) values (501, 31), (501, 32), (502, 31), (502, 32)",
             "insert into COR (\"Código\", \"Descrição\") values ('AZ', 'Azul')",
             "update DOCRECIT set COR = 'AZ' where NUMINT = 502",
         })
        executar(QString::fromUtf8(sql));
    TEspelhoDocVenNP nota;
    nota.Documentos.setSql(QStringList{nota.Documentos.sql().join(u'\n') + QStringLiteral(" where t.NUMINT = 501")});
    Abrir(nota);
    ASSERT_EQ(nota.Documentos.recordCount(), 1);
    EXPECT_EQ(nota.Documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString(), QStringLiteral("Filial Norte Ltda"));
    EXPECT_EQ(nota.Documentos.fieldByName(QStringLiteral("CIDADE")).asString(), QStringLiteral("Recife"));
    EXPECT_EQ(nota.Vencimentos.recordCount(), 2);
    EXPECT_DOUBLE_EQ(nota.Vencimentos.fieldByName(QStringLiteral("VALOR")).asFloat(), 40.0);
    EXPECT_EQ(nota.Vendedores.recordCount(), 1);
    QStringList cfops;
    for (nota.CodigosFiscais.first(); !nota.CodigosFiscais.eof(); nota.CodigosFiscais.next())
        cfops << nota.CodigosFiscais.fieldByName(QStringLiteral("codfis")).asString().trimmed();
    EXPECT_EQ(cfops, (QStringList{QStringLiteral("5102"), QStringLiteral("5405")}));
    EXPECT_FALSE(nota.Filial.isActive());
    // The default layout prints the addressee's city and the invoice's own CFOP under its line.
    nota.CodigosFiscais.first();
    ASSERT_TRUE(nota.Preparar());
    EXPECT_EQ(textos(nota.Preparado(), QStringLiteral("DetCidade")), QStringList{QStringLiteral(" Recife ")});
    EXPECT_EQ(textos(nota.Preparado(), QStringLiteral("DetCFOP")), QStringList{QStringLiteral("5102 Venda de mercadoria")});

    TEspelhoDocVenTRF transferencia;
    transferencia.Documentos.paramByName(QStringLiteral("ITENS")).setValue(20);
    Abrir(transferencia);
    ASSERT_EQ(transferencia.Documentos.recordCount(), 1);
    EXPECT_EQ(transferencia.Vendedores.recordCount(), 2);
    ASSERT_TRUE(transferencia.Filial.isActive() && transferencia.FilialDestino.isActive());
    EXPECT_EQ(transferencia.Filial.fieldByName(QStringLiteral("DESCFIL")).asString().trimmed(), QStringLiteral("Matriz"));
    EXPECT_EQ(transferencia.FilialDestino.fieldByName(QStringLiteral("ESTAB")).asString().trimmed(), QStringLiteral("0002"));
    EXPECT_EQ(transferencia.FilialDestino.fieldByName(QStringLiteral("CGC")).asString().trimmed(), QStringLiteral("12345678000199"));
    EXPECT_FALSE(transferencia.CodigosFiscais.isActive());
    // The addressee block is the destination branch, its CNPJ the company's root with the
    // branch's establishment (check digits computed when the register keeps only the number);
    // the CFOP prints as 0.000 and each item with its colour.
    ASSERT_TRUE(transferencia.Preparar());
    const report::PreparedReport &r = transferencia.Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memFilialDestinoNome")), QStringList{QStringLiteral("Norte")});
    EXPECT_EQ(textos(r, QStringLiteral("memFilialDestinoCNPJ")), QStringList{QStringLiteral("12.345.678/0002-76")});
    EXPECT_EQ(textos(r, QStringLiteral("memCFOPTRF")), QStringList{QStringLiteral("CFOP 5.102")});
    EXPECT_EQ(textos(r, QStringLiteral("DetItemCor")), QStringList{QStringLiteral("Azul")});
}

// The sale's default layout prints its issue and exit dates, and after the items the carrier with
// the vehicle's plate and the volumes; a sale without them prints those lines empty.
TEST_F(EspelhoDeVenda, DatasTransportadoraEVolumesDaNota)
{
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, CIDADE, ESTADO, INSCEST, Inativo) VALUES "
                               "(40, 'Transportes Rápidos', '12345678000195', 'Rua X, 10', 'Recife', 'PE', '123', 'N')"));
    executar(QStringLiteral("update DOCREC set DATAEMI = '2026-06-05 00:00:00', DATSAI = '2026-06-06 00:00:00', TRANSPORTE = 40,"
                            " PLACA = 'ABC1D23', UFPLACA = 'SP', RESPFRETE = '1', QTDETRP = 3, ESPECIE = 'Caixa', MARCA = 'ACME',"
                            " NUMERO = '1-3', PESOBRT = 12.5, PESOLIQ = 10 where NUMINT = %1")
                 .arg(numint));
    executar(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, VALOR, VALORLCTO) values ('Venda', 10, 'NF', 2, 5, 5)"));
    executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, 1, 5)").arg(numint + 1));
    TEspelhoDocVenNP nota;
    Abrir(nota);
    ASSERT_EQ(nota.Documentos.recordCount(), 2);
    ASSERT_TRUE(nota.Preparar());
    const report::PreparedReport &r = nota.Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("DetEmissao")), (QStringList{QStringLiteral("05/06/2026"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("DetSaida")), (QStringList{QStringLiteral("06/06/2026"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTransportadora")), (QStringList{QString::fromUtf8("Transportes Rápidos"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("DetPlaca")), (QStringList{QStringLiteral("ABC1D23 SP"), QStringLiteral(" ")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTransportadoraCidade")), (QStringList{QStringLiteral("Recife PE"), QStringLiteral(" ")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetFrete")), (QStringList{QStringLiteral("1"), QString()}));
    QStringList volumes;
    for (const char *m : {"DetQtdeVolumes", "DetEspecie", "DetMarca", "DetNumeracao", "DetPesoBruto", "DetPesoLiquido"})
        volumes << textos(r, QString::fromLatin1(m)).join(u'|');
    EXPECT_EQ(volumes.join(u' '), QStringLiteral("3| Caixa| ACME| 1-3| 12,500| 10,000|"));

    // An entry's invoice on the same layout: after its items the payable's vehicle, and no exit date.
    executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, PLACA, UFPLACA, QTDETRP) values "
                            "('Entrada', 10, 'NF', 3, 5, 5, 'XYZ9K88', 'RJ', 2)"));
    executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 1, 1, 5)")
                 .arg(valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt()));
    TEspelhoDocVenNP entrada;
    sf::ReescreverParaEntrada(entrada);
    Abrir(entrada);
    ASSERT_EQ(entrada.Documentos.recordCount(), 1);
    ASSERT_TRUE(entrada.Preparar());
    EXPECT_EQ(textos(entrada.Preparado(), QStringLiteral("DetPlaca")), QStringList{QStringLiteral("XYZ9K88 RJ")});
    EXPECT_EQ(textos(entrada.Preparado(), QStringLiteral("DetSaida")), QStringList{QString()});
}

// A CFOP of four digits prints as 0.000; a branch's CNPJ takes the company's root and the
// branch's establishment, with or without its check digits.
TEST(EspelhoDeTransferencia, CFOPECNPJDaFilial)
{
    EXPECT_EQ(sf::CFOPFormatado(QStringLiteral("5152")), QStringLiteral("5.152"));
    EXPECT_EQ(sf::CFOPFormatado(QStringLiteral(" 6152 ")), QStringLiteral("6.152"));
    EXPECT_EQ(sf::CFOPFormatado(QStringLiteral("515")), QStringLiteral("515"));
    EXPECT_EQ(sf::CFOPFormatado(QString()), QString());
    struct Caso {
        const char *empresa, *estab, *cnpj;
    } casos[] = {
        {"11.222.333/0001-81", "000250", "11.222.333/0002-50"},
        {"11222333000181", "0001", "11.222.333/0001-81"},
        {"12345678000199", "2", "12.345.678/0002-76"},
        {"12345678000199", "", "12345678000199"},
        {"123", "0001", "123"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::CNPJDaFilial(QString::fromLatin1(c.empresa), QString::fromLatin1(c.estab)), QString::fromLatin1(c.cnpj)) << c.estab;
}

}
