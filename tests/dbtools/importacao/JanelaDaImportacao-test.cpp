// The import window's controls follow its boxes: "Importar" needs a source, "Acrescentar"
// takes the general source and "Versão DOS" off and "Converter para &Ansi" on, which otherwise
// goes with "Versão DOS".
#include "dbtools/importacao/ImportacaoOutroBancoDados.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(JanelaDaImportacao, ControlesPelasCaixas)
{
    TImportacaoOutroBancoDados janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Importação de outro Banco de Dados"));
    EXPECT_FALSE(janela.btnImportar->isEnabled());
    janela.edtAliasEmpresa->setText(QStringLiteral("x"));
    EXPECT_TRUE(janela.btnImportar->isEnabled()) << "any character enables it";

    struct Caso {
        bool dos, acrescentar;
        bool geral, versaoDos, ansi;
    };
    const Caso casos[] = {
        {false, false, true, true, false},
        {true, false, true, true, true},
        {false, true, false, false, true},
        {true, true, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "dos " << c.dos << ", acrescentar " << c.acrescentar);
        janela.chbAcrescentar->setChecked(false);
        janela.chbDos->setChecked(c.dos);
        janela.chbAcrescentar->setChecked(c.acrescentar);
        EXPECT_EQ(janela.edtAliasGeral->isEnabled(), c.geral);
        EXPECT_EQ(janela.lblAliasGeral->isEnabled(), c.geral);
        EXPECT_EQ(janela.chbDos->isEnabled(), c.versaoDos);
        EXPECT_EQ(janela.chbAnsi->isEnabled(), c.ansi);
    }
}

}
