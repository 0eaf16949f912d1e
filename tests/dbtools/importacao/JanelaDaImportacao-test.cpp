// The import window's controls follow its boxes: "Importar" needs a source, "Acrescentar"
// takes the general source and "Versão DOS" off and "Converter para &Ansi" on, which otherwise
// goes with "Versão DOS". The transfer window keeps its origin's text, without its password,
// however it closes.
#include "dbtools/importacao/ImportacaoOutroBancoDados.h"
#include "dbtools/importacao/TransferenciaBancoDados.h"
#include "platform/settings/Paths.h"
#include "support/TestSupport.h"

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
    // The three expected states are, in order, the general source, "Versão DOS" and "Ansi". With
    // neither box marked Ansi stays off; either box alone is enough to turn it on.
    const Caso casos[] = {
        {false, false, true, true, false},
        {true, false, true, true, true},
        {false, true, false, false, true},
        {true, true, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "dos " << c.dos << ", acrescentar " << c.acrescentar);
        // "Acrescentar" is unmarked first because the row before may have left it on, which
        // disables chbDos. Each row then sets the two boxes in the same order, from the same
        // starting state.
        janela.chbAcrescentar->setChecked(false);
        janela.chbDos->setChecked(c.dos);
        janela.chbAcrescentar->setChecked(c.acrescentar);
        EXPECT_EQ(janela.edtAliasGeral->isEnabled(), c.geral);
        EXPECT_EQ(janela.lblAliasGeral->isEnabled(), c.geral);
        EXPECT_EQ(janela.chbDos->isEnabled(), c.versaoDos);
        EXPECT_EQ(janela.chbAnsi->isEnabled(), c.ansi);
    }
}


TEST(JanelaDaTransferencia, TextoDaOrigemGuardadoAoFalharOuCancelar)
{
    testsupport::PastaTemporaria pasta;
    // The stored settings go to a temporary folder, which the three windows below share.
    settings::setRootForTests(pasta.caminho());
    {
        // Each window lives in its own block, so it is destroyed before the next is built and the
        // next can show only what was stored.
        TTransferenciaBancoDados j;
        j.edtAliasEmpresa->setText(QStringLiteral("Provider=SQLOLEDB.1;Data Source=antigo;User ID=sa;Password=segredo"));
        EXPECT_ANY_THROW(j.btnTransferirClick()) << "no database: the run fails";
    }
    {
        TTransferenciaBancoDados j;
        EXPECT_TRUE(j.edtAliasEmpresa->text().contains(QStringLiteral("Data Source=antigo"))) << j.edtAliasEmpresa->text().toStdString();
        EXPECT_FALSE(j.edtAliasEmpresa->text().contains(QStringLiteral("segredo")));
        // A different source is typed before "Cancelar", so the text found by the third window
        // cannot be the one kept by the failed run.
        j.edtAliasEmpresa->setText(QStringLiteral("Provider=SQLOLEDB.1;Data Source=outro"));
        j.btnCancelar->click();
    }
    {
        TTransferenciaBancoDados j;
        EXPECT_EQ(j.edtAliasEmpresa->text(), QStringLiteral("Provider=SQLOLEDB.1;Data Source=outro")) << "kept by \"Cancelar\"";
    }
    // The root outlives the test, so it is put back while the temporary folder still exists.
    settings::setRootForTests({});
}
}
