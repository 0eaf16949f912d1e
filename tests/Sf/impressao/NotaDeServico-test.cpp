// The service invoice's data form: an invoice whose generated payable is the ISS or that
// generated none is printed, one that generated another kind is not, and an IRRF below the
// company's minimum prints as 0.
#include "Sf/impressao/EspelhoDocServico.h"
#include "support/JanelaConectada.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "platform/db/Field.h"

using testsupport::textos;

namespace notadeservico_teste {

class NotaDeServico : public JanelaConectada {};

TEST_F(NotaDeServico, SoAsNotasComISSOuSemGeradosEIRRFAbaixoDoMinimo)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N')"));
    for (const auto &[numero, irrf] : {std::pair{1, 8}, std::pair{2, 12}, std::pair{3, 0}})
        executar(QString::fromUtf8("insert into DOCREC (Tipo, CLIENTE, CODDOC, NUMDOC, IRRF, VALORLCTO) values ('Nota de serviço', 10, 'NS', %1, %2, 100)")
                     .arg(numero)
                     .arg(irrf));
    // 1 generated its ISS and its IRRF; 2 nothing; 3 only an INSS payable.
    executar(QStringLiteral("insert into DOCPAG (Tipo, DespesaRec, VALORLCTO, DATAVENC) values ('ISS', 1, 5, '2025-04-10'), ('IRRF', 1, 8, '2025-04-20'),"
                            " ('INSS', 3, 11, '2025-04-20')"));
    TEspelhoDocSerNS forma;
    forma.Documentos.paramByName(QStringLiteral("IRRFMin")).setValue(10.0);
    for (db::Dataset *d : forma.DataSets())
        if (!d->isActive())
            d->open();
    QStringList linhas;
    for (forma.Documentos.first(); !forma.Documentos.eof(); forma.Documentos.next())
        linhas << QStringLiteral("%1 %2 %3")
                      .arg(forma.Documentos.fieldByName(QStringLiteral("NUMDOC")).asString())
                      .arg(forma.Documentos.fieldByName(QStringLiteral("_IRRF")).asFloat())
                      .arg(forma.Documentos.fieldByName(QStringLiteral("ISS")).asFloat());
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"1 0 5", "2 12 0"}));
    ASSERT_TRUE(forma.Preparar());
    QStringList irrf = textos(forma.Preparado(), QStringLiteral("DetIRRF"));
    irrf.sort();
    EXPECT_EQ(irrf.size(), 2);
    EXPECT_TRUE(irrf.first().startsWith(QStringLiteral("0"))) << irrf.join(u'|').toStdString();
}

// The labels print the invoices the service invoice prints: one whose generated payable is not
// the ISS has none; per customer, three invoices of one customer give one label.
TEST_F(NotaDeServico, EtiquetasDasNotasImpressasUmaPorCliente)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria d''Ávila', 'N'), (11, 'Outro', 'N')"));
    executar(QStringLiteral("insert into CLIENTE (CLIENTE, ENDCOB) values (10, 'Rua da Cobrança')"));
    for (const auto &[numint, cliente] : {std::pair{1, 10}, std::pair{2, 10}, std::pair{3, 10}, std::pair{4, 11}})
        executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, VALORLCTO) values (%1, 'Nota de serviço', %2, 'NS', %1, 100)")
                     .arg(numint)
                     .arg(cliente));
    // 4 generated only an INSS payable: neither its label nor its customer
    executar(QStringLiteral("insert into DOCPAG (Tipo, DespesaRec, VALORLCTO, DATAVENC) values ('INSS', 4, 11, '2025-04-20')"));
    TEspelhoDocSerEtiqueta forma;
    forma.Documentos.open();
    EXPECT_EQ(forma.Documentos.recordCount(), 3);
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("ENDCOB")).asString(), QString::fromUtf8("Rua da Cobrança"));
    // per customer, the printing window puts the customers' statement in the documents' place
    forma.Documentos.close();
    forma.Documentos.setSql(forma.Clientes.sql());
    forma.Documentos.open();
    ASSERT_EQ(forma.Documentos.recordCount(), 1);
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("Nome do Cliente")).asString(), QString::fromUtf8("Olaria d'Ávila"));
}

// The scholarship receipt: the person paid and the IRRF payable it generated, printed twice
// with the receipt's number in six digits and the company's name; other payables are not listed.
TEST_F(NotaDeServico, ReciboDeBolsaEmDuasVias)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, Inativo) VALUES (20, 'Bolsista Um', '12345678901', 'RG-7', 'N')"));
    executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, TOTITENS, VALORLCTO, VALOR, DATAEMI) values"
                            " (40, 'BolsaComIRRF', 20, 'RPA', 42, 1000, 850, 850, '2026-03-05 00:00:00'),"
                            " (41, 'IRRF', null, 'DARF', 1, 150, 150, 150, '2026-03-05 00:00:00'),"
                            " (42, 'Comum', 20, 'NF', 3, 10, 10, 10, '2026-03-05 00:00:00')"));
    executar(QStringLiteral("update DOCPAG set DespesaPag = 40, DATAVENC = '2026-04-20 00:00:00' where NUMINT = 41"));
    executar(QString::fromUtf8("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, COMPLEMENT) values (40, null, 1, 1000, 'Monitoria de março')"));
    TEspelhoDocSerBolsa forma;
    forma.Relatorio.variables().setValue(QStringLiteral("NomeEmpresa"), QStringLiteral("Escola Exemplo"));
    forma.Relatorio.variables().setValue(QStringLiteral("CNPJEmpresa"), QStringLiteral("12.345.678/0001-99"));
    for (db::Dataset *d : forma.DataSets())
        if (!d->isActive())
            d->open();
    ASSERT_EQ(forma.Documentos.recordCount(), 1);
    EXPECT_DOUBLE_EQ(forma.Documentos.fieldByName(QStringLiteral("Valor IRRF")).asFloat(), 150.0);
    EXPECT_EQ(forma.Documentos.fieldByName(QStringLiteral("RG")).asString(), QStringLiteral("RG-7"));
    ASSERT_TRUE(forma.Preparar());
    const report::PreparedReport &r = forma.Preparado();
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_EQ(textos(r, QStringLiteral("memVia1")), QStringList{QString::fromUtf8("1ª Via")});
    EXPECT_EQ(textos(r, QStringLiteral("memVia2")), QStringList{QString::fromUtf8("2ª Via")});
    EXPECT_EQ(textos(r, QStringLiteral("memNumeroRPA2")), QStringList{QString::fromUtf8("Nº 000042")});
    EXPECT_TRUE(textos(r, QStringLiteral("memTextoRPA1")).value(0).startsWith(QStringLiteral("Recebi de Escola Exemplo, CNPJ 12.345.678/0001-99")))
        << textos(r, QStringLiteral("memTextoRPA1")).value(0).toStdString();
    EXPECT_TRUE(textos(r, QStringLiteral("memTextoRPA1")).value(0).contains(QString::fromUtf8("Monitoria de março")));
    EXPECT_EQ(textos(r, QStringLiteral("memLiquido1")), QStringList{QString::fromUtf8("Valor líquido: 850,00")});
    EXPECT_EQ(textos(r, QStringLiteral("memDataRPA2")), QStringList{QStringLiteral("05/03/2026")});
    // a receipt without issue date prints without one
    executar(QStringLiteral("update DOCPAG set DATAEMI = null where NUMINT = 40"));
    forma.Documentos.close();
    for (db::Dataset *d : forma.DataSets())
        if (!d->isActive())
            d->open();
    ASSERT_TRUE(forma.Preparar());
    EXPECT_EQ(textos(forma.Preparado(), QStringLiteral("memDataRPA1")), QStringList{QString()});
}

}
