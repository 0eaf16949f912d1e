// The listing of the electronic payments sent: the three kinds of rows, with the kind each went
// out as, and the categories under a document and under a transfer's bank entry.
#include "banking/pagamentos/PgtoEscrituralRel.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Seeds a connected pair of databases with payments and checks what the payment listing shows for
// them. The fixture's helper runs statements on the company's connection, while document kinds and
// registered parties go through the general one. The test then walks the listing, reopening the
// category query at each row, and flattens each row into one text. Comparing the whole list at
// once checks the values, the order and the absence of unsent payments.
class ListagemDePagamentos : public ModuloConectado {
protected:
    void e(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Empresa.execute(sql, nada);
    }
};

TEST_F(ListagemDePagamentos, DocumentoParcelaETransferenciaEnviados)
{
    if (!ModuloDados)
        GTEST_SKIP();
    db::Params nada;
    // Inserted first because the bank entries below carry this document code and supplier 1 is
    // this registered party.
    ModuloDados->Geral.execute(QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PES', 'Pagamento escritural', 'Pagamento escritural')"), nada);
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Fornecedor', '52998224725')"), nada);
    e(QStringLiteral("update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa'"));
    e(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181')"));
    // The form '7' comes out padded as "07" in the instalment's row, which has no barcode.
    e(QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO, FormaPagamento) values (1, '341', '12', '34', '7')"));
    e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, DataInicial) values (12, 'Bradesco', 'ID', '2026-01-01')"));
    // The transfer's destination: its form '8' gives the "08" of the DI row.
    e(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMBANCO, FILIAL, FormaTransferencia) values (20, 'Destino', '237', '001', '8')"));
    // One bank entry per case: 1 pays document 1, 2 pays instalment 21, 3 becomes the transfer and
    // 4 belongs to document 4.
    for (int n : {1, 2, 3, 4})
        e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (%1, '2026-03-05', 12, 'PES', 'S', 10)").arg(n));
    e(QStringLiteral("update DIARIO set TRANSF = 'S', DataEnvioPgtoEsc = '2026-03-06', PgtoEscTipMov = '0', VALOR = 300 where NUMLAN = 3"));
    // The receiving side of the transfer, tied to entry 3 by NUMLANORI. It must not produce a row
    // of its own.
    e(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, NUMLANORI) values (30, '2026-03-05', 20, 'Tra', 'E', 300, 3)"));
    // Document 1 has a barcode and a send date in CTRLPAGESC. Document 2 is sent through its
    // instalment. Document 4 has a bank entry but no send date, so it must stay out of the
    // listing.
    e(QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORLCTO, VALORPAGO, NUMDOC, CODBARRAS, NUMLANBCO, CTRLPAGESC, PgtoEscTipMov) values "
                     "(1, 1, 100, 100, 100, 11, '23791900000000100001234090000001234500123450', 1, '2026-03-06', '0'), "
                     "(2, 1, 90, 90, null, 12, null, null, null, null), (4, 1, 5, 5, 5, 14, null, 4, null, '0')"));
    e(QStringLiteral("insert into DOCPAGVC (Id, NUMINT, DATAVENC, VALOR, VALORPAGO, NUMLANBCO, DataEnvioPgtoEsc, PgtoEscTipMov) values "
                     "(21, 2, '2026-03-05', 45, 44.5, 2, '2026-03-06', '5')"));
    e(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.01', 'Material'), ('2.02', 'Transferência')"));
    // NUMDOC here holds the document's NUMINT, 1, not its printed number, 11.
    e(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (1, '1.01', 100)"));
    e(QStringLiteral("insert into DIAEVENT (NUMLAN, CONTAEV, VALEVE) values (3, '2.02', 300)"));

    TPgtoEscrituralRelVisualizacao tela(nullptr, true);
    // The listing's own order is not relied on: the clause is appended to its text, so DI, PG and
    // VC arrive in a fixed sequence.
    tela.PgtoEscritural.setSql(QStringList{tela.PgtoEscritural.sql().join(u' ') + QStringLiteral(" order by Origem")});
    tela.PgtoEscritural.open();
    QStringList linhas;
    for (; !tela.PgtoEscritural.eof(); tela.PgtoEscritural.next()) {
        const auto t = [&](const char *c) { return tela.PgtoEscritural.fieldByName(QString::fromUtf8(c)).asString().trimmed(); };
        QStringList categorias;
        // No parameter is set here, so the reopened query has to pick up the listing's current row
        // by itself.
        tela.Categoria.close();
        tela.Categoria.open();
        for (; !tela.Categoria.eof(); tela.Categoria.next())
            categorias << tela.Categoria.fieldByName(QStringLiteral("Categoria")).asString().trimmed();
        linhas << QStringList{t("Origem"), t("IdLcto"), t("Modalidade"), t("Tipo documento"), t("Tipo"),
                              QString::number(tela.PgtoEscritural.fieldByName(QString::fromUtf8("Valor do documento")).asFloat()),
                              QString::number(tela.PgtoEscritural.fieldByName(QStringLiteral("Valor")).asFloat()), t("CNPJ ou CPF"),
                              categorias.join(u',')}
                      .join(u'|');
    }
    // The transfer shows the company's own CGC as payee, and the instalment ends in an empty
    // category list because document 2 has none.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("DI|3|08|05|0|300|300|11222333000181|2.02"),
                                   QStringLiteral("PG|1|31|04|0|100|100|52998224725|1.01"),
                                   // an instalment: the whole document's value and the instalment's paid value
                                   QStringLiteral("VC|21|07|05|5|90|44.5|52998224725|")}));
}

}
