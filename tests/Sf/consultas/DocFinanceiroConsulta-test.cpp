// The documents' consultation: its four variants, and pages that read only while shown.
#include "Sf/consultas/DocFinanceiroConsulta.h"

#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <map>

namespace consulta_teste {

// Checks the documents' consultation window on seeded payables and receivables. One part opens the
// window in its four variants and compares caption, listed types and first page. The other counts
// how often the detail queries open while the list is walked, to prove that a page reads data only
// while it is shown. The fixture seeds one document of each type, so a variant's filter can be
// read straight from the sorted list of types.
class ConsultaDeDocumentos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so this one has to
        // stop by itself before using ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *tipo : {"Comum", "Entrada", "Simples remessa", "IRRF"})
            Inserir("DOCPAG", tipo);
        for (const char *tipo : {"Comum", "Venda", "Transferência", "Orgão Público"})
            Inserir("DOCREC", tipo);
    }
    static void Inserir(const char *tabela, const char *tipo, int quantos = 1)
    {
        // A table name cannot be a bound parameter, so it is put into the text; the values are
        // bound by position in the order :T, :D, :H.
        const QString sql = QStringLiteral("insert into %1 (Tipo, DATAEMI, VALORLCTO, SITPGTO, HISTORICO) values (:T, :D, 10, 'P', :H)")
                                .arg(QString::fromLatin1(tabela));
        for (int i = 0; i < quantos; ++i) {
            db::Params p;
            p.parseFrom(sql);
            p[0].setValue(QString::fromUtf8(tipo));
            // The remainder keeps the day between 1 and 28 for any count: i = 99 gives 99 % 28 =
            // 15, so 16 March.
            p[1].setValue(QDateTime(QDate(2025, 3, 1 + i % 28), QTime(0, 0)));
            p[2].setValue(QStringLiteral("%1 %2").arg(QString::fromUtf8(tipo)).arg(i));
            ModuloDados->Empresa.execute(sql, p);
        }
    }
    // Sorted, so the check doesn't depend on the window's row order; expected lists must be
    // written in sorted order too.
    static QStringList Tipos(db::Dataset &d)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Tipo")).asString();
        r.sort();
        return r;
    }
};

TEST_F(ConsultaDeDocumentos, QuatroVariantesComSuasLegendasELinhas)
{
    struct Caso {
        bool receber, movimentos;
        const char *legenda;
        QStringList tipos;
    };
    // The first flag picks receivables or payables, the second narrows them to stock movements:
    // "Comum" and "IRRF" drop out of the payables, "Comum" and "Orgão Público" out of the
    // receivables.
    const Caso casos[] = {
        {true, false, "Contas a Receber", {"Comum", "Orgão Público", "Transferência", "Venda"}},
        {false, false, "Contas a pagar", {"Comum", "Entrada", "IRRF", "Simples remessa"}},
        {false, true, "Movimentos de entrada", {"Entrada", "Simples remessa"}},
        {true, true, "Movimentações de estoque (exceto entradas)", {"Transferência", "Venda"}},
    };
    for (const Caso &c : casos) {
        TDocFinanceiroConsulta janela(nullptr, c.receber, c.movimentos);
        EXPECT_TRUE(janela.windowTitle().startsWith(QString::fromUtf8(c.legenda))) << janela.windowTitle().toStdString();
        EXPECT_EQ(Tipos(janela.tblBase), c.tipos) << c.legenda;
        EXPECT_EQ(janela.pgcDocumentos->currentWidget(), janela.tbsPrincipal);
    }
}

// Walking the list on "Principal" shows each row's header and runs no query; on "Vencimentos"
// the instalments follow the row and nothing else does.
TEST_F(ConsultaDeDocumentos, CadaPaginaLeSoQuandoMostrada)
{
    Inserir("DOCPAG", "Comum", 100);
    TDocFinanceiroConsulta janela(nullptr, false, false);
    // Set so that the row limit doesn't cut the list short; the count of at least 100 is required
    // before the walk.
    janela.edtLimite->setValue(0);
    std::map<QString, int> aberturas;
    // The counters are chained onto afterOpen, and each closure copies its own dataset pointer
    // because the loop variable changes.
    for (db::Dataset *d : {&janela.qryVencimentos, &janela.qryCategorias, &janela.qryCentrosDeCusto,
                           &janela.qryItens, &janela.qryDocumentosOrigem, &janela.qryDocumentosCobranca, &janela.qryDespesas})
        d->afterOpen.chain([&aberturas, d](db::Dataset &) { ++aberturas[d->name()]; });
    // Counts restart before the move to the first row, so what that move opens is included.
    // Visiting n rows takes n - 1 steps.
    const auto andar = [&](int linhas) {
        aberturas.clear();
        janela.tblBase.first();
        for (int i = 1; i < linhas; ++i)
            janela.tblBase.next();
    };
    ASSERT_GE(janela.tblBase.recordCount(), 100);
    andar(100);
    EXPECT_TRUE(aberturas.empty());
    // Rules out an empty history, which would let the next comparison pass on two blanks.
    EXPECT_FALSE(janela.tblBase.fieldByName(QStringLiteral("HISTORICO")).asString().isEmpty());
    EXPECT_EQ(janela.tbsPrincipal->findChild<QLineEdit *>(QStringLiteral("edtPrincipal1"))->text(),
              janela.tblBase.fieldByName(QStringLiteral("HISTORICO")).asString());
    EXPECT_FALSE(janela.qryVencimentos.isActive());

    janela.pgcDocumentos->setCurrentWidget(janela.tbsVencimentos);
    EXPECT_TRUE(janela.qryVencimentos.isActive());
    andar(10);
    // Ten rows mean nine steps, each of which must reload the instalments; a reload on returning
    // to the first row is allowed but not required.
    EXPECT_GE(aberturas[QStringLiteral("qryVencimentos")], 9);
    EXPECT_EQ(aberturas.size(), 1u);

    janela.pgcDocumentos->setCurrentWidget(janela.tbsFaturamento);
    EXPECT_FALSE(janela.qryVencimentos.isActive());
    // The window is never shown, so isVisible would be false in any case; isVisibleTo asks whether
    // the label would appear with it.
    EXPECT_TRUE(janela.lblSemFatura->isVisibleTo(&janela));
    janela.pgcDocumentos->setCurrentWidget(janela.tbsPrincipal);
    // Leaving a page must close all its datasets, or they would go on following the list unseen.
    for (db::Dataset *d : janela.ConjuntosDaPagina(janela.tbsFaturamento))
        EXPECT_FALSE(d->isActive());
}

} // namespace consulta_teste
