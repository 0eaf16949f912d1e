// The intervention types and sequences on the options page "Manutenção", opened from the menu.
#include "fleet/RegistroFleet.h"
#include "fleet/intervencoes/EdicaoIntMan.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "support/OpcoesPeloMenu.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Drives the options window's maintenance page through its two embedded editors, one for
// intervention types and one for interval sequences, and checks in the company tables what was
// stored. Each pass opens the window with a callback that types into the editors and ends by
// setting a modal result, and the queries run after the window has returned. Both passes close
// with Cancel, so the click on the apply button in the second one is what separates stored rows
// from dropped ones.
class OpcoesDaManutencao : public OpcoesPeloMenu {
protected:
    // A failed assertion here keeps the test body from running, so the body can query the company
    // without checking ModuloDados again.
    void SetUp() override
    {
        OpcoesPeloMenu::SetUp();
        RegistrarFleet();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
};

// The page embeds both editors; their edits enable "&Aplicar", which writes them with the
// window's other options, and a window closed without applying writes nothing.
TEST_F(OpcoesDaManutencao, TiposESequenciasGravadosPeloAplicarDaJanela)
{
    opcoes([](TOpcoesSF &j) {
        QWidget *pagina = j.Pagina(QStringLiteral("tbsManutencao"));
        ASSERT_NE(pagina, nullptr);
        auto *tipos = pagina->findChild<TEdicaoIntMan *>();
        auto *sequencias = pagina->findChild<TEdicaoSeqMan *>();
        ASSERT_NE(tipos, nullptr);
        ASSERT_NE(sequencias, nullptr);
        EXPECT_TRUE(pagina->findChild<QWidget *>(QStringLiteral("pnlIntMan"))->isEnabled());
        tipos->qryIntMan.append();
        tipos->qryIntMan.fieldByName(QStringLiteral("Ordem")).setValue(QStringLiteral("X"));
        tipos->qryIntMan.post();
        // The type is already posted at this point, so the zero count below shows that a post in
        // the editor does not reach IntMan by itself.
        ui::setModalResult(&j, int(ui::ModalResult::Cancel));
    });
    EXPECT_EQ(valor(QStringLiteral("select count(*) from IntMan")).toInt(), 0) << "closed without applying";

    opcoes([](TOpcoesSF &j) {
        QWidget *pagina = j.Pagina(QStringLiteral("tbsManutencao"));
        auto *tipos = pagina->findChild<TEdicaoIntMan *>();
        auto *sequencias = pagina->findChild<TEdicaoSeqMan *>();
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        tipos->qryIntMan.append();
        tipos->qryIntMan.fieldByName(QStringLiteral("Ordem")).setValue(QStringLiteral("L"));
        tipos->qryIntMan.fieldByName(QString::fromUtf8("Descrição")).setValue(QString::fromUtf8("Lubrificação"));
        tipos->qryIntMan.post();
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        // The name goes in before the interval, because the row must end up under 'Hora', as the
        // last query checks.
        sequencias->cbxNome->setEditText(QStringLiteral("Hora"));
        sequencias->grdSeqMan->dataset()->append();
        sequencias->grdSeqMan->dataset()->fieldByName(QStringLiteral("Intervalo")).setValue(250);
        sequencias->grdSeqMan->dataset()->post();
        j.btnAplicar->click();
        ui::setModalResult(&j, int(ui::ModalResult::Cancel));
    });
    EXPECT_EQ(erros, 0) << mostrado().toStdString();
    EXPECT_EQ(valor(QString::fromUtf8("select Descrição from IntMan where Ordem = 'L'")).toString(), QString::fromUtf8("Lubrificação"));
    EXPECT_EQ(valor(QStringLiteral("select Intervalo from SeqMan where Nome = 'Hora'")).toInt(), 250);
}

}
