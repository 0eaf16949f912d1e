// The advances listing on a real database: under each advance its uses, the balance written
// off, their total and what is left; the situation filter; and each side read on its own.
#include "Sf/impressao/ListagemDeAdiantamentos.h"
#include "support/ModuloConectado.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QRadioButton>

using testsupport::textos;

namespace listagemdeadiantamentos_teste {

// On either engine: the listing calls the database's advance functions.
class ListagemDeAdiantamentos : public ModuloConectado {
protected:
    void executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
        ModuloDados->Geral.execute(QStringLiteral("INSERT INTO CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Olaria', 'N'), (11, 'Cliente Um', 'N')"));
        // 71: 1,000.00 used by two instalments of 300.00 and written off to counter-document 5.
        executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, SERDOC, VALOR, VALORLCTO, DATAEMI)"
                                " values (5, 'Comum', 10, 'CD', 9, 'A', 400, 400, '2025-04-01')"));
        adiantamento("DOCPAG", "FORNECEDOR", 71, 10, 1000, "'B'", "5");
        // 72: never used; 73: written off without a counter-document.
        adiantamento("DOCPAG", "FORNECEDOR", 72, 10, 500, "NULL", "NULL");
        adiantamento("DOCPAG", "FORNECEDOR", 73, 10, 200, "'B'", "NULL");
        // 80: an advance received from a customer.
        adiantamento("DOCREC", "CLIENTE", 80, 11, 700, "NULL", "NULL");
        for (int uso : {101, 102}) {
            executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, VALOR, VALORLCTO, DATAEMI)"
                                    " values (%1, 'Comum', 10, 'NF', %1, 0, 300, '2025-03-10')")
                         .arg(uso));
            executar(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, DATAVENC, DATAPGTO, SITPGTO, NUMADT) values (%1, 300, '2025-03-10', '2025-03-10', 'Q', 71)")
                         .arg(uso));
        }
        executar(QStringLiteral("insert into DOCPAGBA (NUMINT, Data, Valor) values (72, '2025-06-30', 250)"));
    }
    void adiantamento(const char *tabela, const char *pessoa, int numint, int numcad, double valor, const char *sitadt, const char *contra)
    {
        executar(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, CODDOC, NUMDOC, VALOR, VALORLCTO, VALORPAGO, SITPGTO, DATAPGTO, DATAEMI,"
                                " SITADT, Id_PGRCGeradoAdt) values (%3, 'Adiantamento', %4, 'AD', %3, %5, %5, %5, 'Q', '2025-02-01',"
                                " '2025-02-01', %6, %7)")
                     .arg(QLatin1String(tabela), QLatin1String(pessoa))
                     .arg(numint)
                     .arg(numcad)
                     .arg(valor)
                     .arg(QLatin1String(sitadt), QLatin1String(contra)));
    }
    // Either way the separators are written, the digits are the value in cents.
    static QString dinheiro(QString s) { return s.remove(u',').remove(u'.'); }
};

TEST_F(ListagemDeAdiantamentos, UsosBaixaDeSaldoTotaisESituacoes)
{
    auto dono = std::make_unique<TListagemDeAdiantamentos>(nullptr);
    TListagemDeAdiantamentos *janela = dono.get();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Listagem de adiantamentos"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("memOpcoes")), QStringList{QStringLiteral("Adiantamentos a fornecedores")});
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")),
              (QStringList{QString::fromUtf8(" N° Int.: 71 - AD71"), QString::fromUtf8(" N° Int.: 72 - AD72"), QString::fromUtf8(" N° Int.: 73 - AD73")}));
    // The two instalments, the balance written off to the counter-document, and none at all.
    EXPECT_EQ(textos(r, QStringLiteral("DetBxDocumento")),
              (QStringList{QString::fromUtf8("Comum N° Int. 101 - NF101"), QString::fromUtf8("Comum N° Int. 102 - NF102"),
                           QString::fromUtf8("Baixa de saldo N° Int. 5 - CD9A"), QString(),
                           QStringLiteral("Baixa de saldo - ")}));
    QStringList valores = textos(r, QStringLiteral("DetBxValor"));
    ASSERT_EQ(valores.size(), 5);
    EXPECT_EQ(dinheiro(valores[2]), QStringLiteral("40000"));
    QStringList totais = textos(r, QStringLiteral("TotalBaixas")), saldos = textos(r, QStringLiteral("Saldo"));
    for (QStringList *s : {&totais, &saldos})
        for (QString &t : *s)
            t = dinheiro(t);
    EXPECT_EQ(totais, (QStringList{QStringLiteral("100000"), QStringLiteral("000"), QStringLiteral("20000")}));
    EXPECT_EQ(saldos, (QStringList{QStringLiteral("000"), QStringLiteral("50000"), QStringLiteral("000")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetPrevValor")).size(), 1);
    EXPECT_EQ(dinheiro(textos(r, QStringLiteral("TotalPago")).value(0)), QStringLiteral("170000"));
    tela.reset();

    // "Não Baixados" keeps the advance never used; "Baixados" the two written off.
    const auto numeros = [&] {
        std::unique_ptr<TVisualizacaoDeRelatorio> t(janela->Visualizar());
        return t ? textos(t->Preparado(), QStringLiteral("DetDocumento")) : QStringList{QStringLiteral("falhou")};
    };
    janela->rbNaoBaixados->setChecked(true);
    EXPECT_EQ(numeros(), QStringList{QString::fromUtf8(" N° Int.: 72 - AD72")});
    janela->rbBaixados->setChecked(true);
    EXPECT_EQ(numeros().size(), 2);

    // The customers' side reads only its own tables, run after run in the same window.
    janela->rbTodos->setChecked(true);
    janela->rbRcto->setChecked(true);
    EXPECT_EQ(numeros(), QStringList{QString::fromUtf8(" N° Int.: 80 - AD80")});
    janela->rbPgto->setChecked(true);
    EXPECT_EQ(numeros().size(), 3);
}

}
