// The statement import's dialog keeps the operator's choices in the options table, also when
// cancelled, and refuses an account that is not a number before anything runs.
#include "Repositorio/core/Excecoes.h"
#include "banking/movimento/ImportacaoDiarioJanela.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Takes the import dialog through two lives on one connected database. The first instance is given
// a bad and then a good account, and is destroyed. Its options are then read back as raw text, and
// a second instance has to come up already filled from them. The fixture adds nothing to its base,
// and the test is skipped when there is no data module.
class JanelaImportacaoDiario : public ModuloConectado {};

TEST_F(JanelaImportacaoDiario, EscolhasGuardadasEContaInvalida)
{
    if (!ModuloDados)
        GTEST_SKIP();
    db::Params nada;
    ModuloDados->Empresa.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (12, 'Banco do Extrato')"), nada);
    {
        // The inner block ends the dialog's life before the options are read. Nothing in it
        // confirms or saves, so the choices must be stored by the time the destructor has run.
        TImportacaoDiario dialogo(nullptr);
        ASSERT_EQ(dialogo.cmbConta->count(), 1);
        dialogo.edtConta->setText(QStringLiteral("abc"));
        try {
            dialogo.Conta();
            ADD_FAILURE() << "an account of letters was taken";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("'abc' não é uma conta válida"));
        }
        dialogo.edtConta->setText(QStringLiteral("12"));
        dialogo.edtPasta->setText(QStringLiteral("/tmp/extratos"));
        dialogo.edtMascara->setText(QStringLiteral("*.ret"));
        EXPECT_EQ(dialogo.Conta(), 12);
    }
    QStringList guardadas;
    ModuloDados->LerOpcoes(QStringLiteral("ImportacaoDiario"), guardadas);
    // The comparison is exact in order and number: one name.Text=value line for each edit, none
    // for the combo and no trace of the refused abc.
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("edtConta.Text=12"), QStringLiteral("edtPasta.Text=/tmp/extratos"),
                                      QStringLiteral("edtMascara.Text=*.ret")}));
    TImportacaoDiario outro(nullptr);
    EXPECT_EQ(outro.edtMascara->text(), QStringLiteral("*.ret"));
    EXPECT_EQ(outro.cmbConta->currentText(), QStringLiteral("12 - Banco do Extrato"));
}

}
