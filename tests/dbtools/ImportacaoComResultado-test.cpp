// The imports' progress windows with a result list: each one's caption, columns, link and
// printed title from its row of the table, and the end of a run told on the link whatever the
// outcome, the bar full only when not cancelled.
#include "dbtools/ImportacaoComResultado.h"
#include "dbtools/ImportacaoMCEvolucao.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(ImportacaoComResultado, CadaJanelaPelaSuaLinhaDaTabela)
{
    ASSERT_EQ(ModelosDoResultado().size(), 2u);
    struct Caso {
        EImportacaoComResultado modelo;
        const char *nome, *titulo, *imprimir, *relatorio;
        int colunas;
        const char *primeira;
        int largura;
    };
    const Caso casos[] = {
        {EImportacaoComResultado::Lancamentos, "ImportacaoDadosEvolucao", "Importação de Lançamentos", "Imprimir erros",
         "Lançamentos Importação: Listagem de erros", 11, "Erro", 220},
        {EImportacaoComResultado::MapaDeCotacao, "ImportacaoMCEvolucao", "Mapa de Cotação", "Imprimir", "Mapa de Cotação: Importação", 10,
         "Erro", 150},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TImportacaoComResultado j(c.modelo);
        EXPECT_EQ(j.objectName(), QString::fromUtf8(c.nome));
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(j.lblImprimirInfo->text(), QString::fromUtf8(c.imprimir));
        EXPECT_TRUE(j.lblImprimirInfo->isHidden()) << "until the run ends";
        EXPECT_EQ(j.TituloDaImpressao, QString::fromUtf8(c.relatorio));
        EXPECT_EQ(j.lblErros->text(), QStringLiteral("Registros importados:"));
        EXPECT_EQ(j.lstInfo->columnCount(), c.colunas);
        EXPECT_EQ(j.lstInfo->headerItem()->text(0), QString::fromUtf8(c.primeira));
        EXPECT_EQ(j.lstInfo->columnWidth(0), c.largura);
    }
    TImportacaoMCEvolucao mapas;
    EXPECT_EQ(mapas.lstInfo->headerItem()->text(9), QStringLiteral("Quantidade"));
    EXPECT_EQ(mapas.lstInfo->headerItem()->textAlignment(9) & Qt::AlignRight, Qt::AlignRight);
    mapas.AdicionarLinha({QString(), QStringLiteral("1"), {}, {}, {}, {}, {}, {}, {}, QStringLiteral("2,5")});
    EXPECT_EQ(mapas.lstInfo->topLevelItem(0)->textAlignment(9) & Qt::AlignRight, Qt::AlignRight) << "the quantities to the right";
}

TEST(ImportacaoComResultado, FimDaImportacaoNoLinkEmQualquerCaso)
{
    struct Caso {
        bool erros, cancelado;
        const char *fase, *link;
        bool barraCheia;
    };
    const Caso casos[] = {
        {false, false, "Importação concluída", "Imprimir erros", true},
        {true, false, "Importação concluída", "Imprimir (Importação não foi totalmente realizada, há erros)", true},
        {false, true, "Importação cancelada", "Imprimir (Importação não foi totalmente realizada)", false},
        {true, true, "Importação cancelada", "Imprimir (Importação não foi totalmente realizada, há erros)", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "erros " << c.erros << ", cancelado " << c.cancelado);
        TImportacaoComResultado j(EImportacaoComResultado::Lancamentos);
        j.Iniciar();
        j.pgbEvolucao->setRange(0, 10);
        j.pgbEvolucao->setValue(3);
        j.AdicionarLinha({QStringLiteral("Documento importado"), QStringLiteral("1")});
        j.PedidoDeCancelamento = c.cancelado;
        j.Concluir(c.erros);
        EXPECT_EQ(j.lblFase->text(), QString::fromUtf8(c.fase));
        EXPECT_EQ(j.lblImprimirInfo->text(), QString::fromUtf8(c.link));
        EXPECT_FALSE(j.lblImprimirInfo->isHidden());
        EXPECT_EQ(j.pgbEvolucao->value(), c.barraCheia ? 10 : 3);
        EXPECT_EQ(j.lstInfo->topLevelItemCount(), 1);
    }
}

}
