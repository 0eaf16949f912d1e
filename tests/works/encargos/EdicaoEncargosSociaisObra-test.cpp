// The social-charge tables of the works' labour, saved with their items, on a real company.
#include "works/encargos/EdicaoEncargosSociaisObra.h"
#include "works/composicao/CustoUnitario.h"
#include "works/support/BancoDaObra.h"

#include "Repositorio/forms/controles/ChaveDeTexto.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TabelaDeEncargos : public BancoDaObra {};

TEST_F(TabelaDeEncargos, TabelaGravadaComItensSomaOsEncargosDoInsumo)
{
    auto editor = std::make_unique<TEdicaoEncargosSociaisObra>();
    editor->btnIncluir->click();
    editor->edtCodigo->setFocus();
    QTest::keyClicks(editor->edtCodigo, QStringLiteral("H"));
    editor->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Horistas"));
    const std::tuple<const char *, int, double> itens[] = {{"a", 1, 20}, {"A", 2, 8.5}, {"B", 1, 50}, {"D", 1, 41.5}};
    for (const auto &[grupo, sequencia, porcentual] : itens) {
        editor->qryItens.append();
        editor->qryItens.fieldByName(QString::fromUtf8("Código")).setValue(QString::fromLatin1(grupo));
        editor->qryItens.fieldByName(QStringLiteral("Sequencia")).setValue(sequencia);
        editor->qryItens.fieldByName(QStringLiteral("Porcentual")).setValue(porcentual);
        editor->qryItens.post();
    }
    editor->qryItens.append();
    editor->qryItens.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("X"));
    EXPECT_THROW(editor->qryItens.post(), std::exception) << "grupo fora de A a D";
    editor->qryItens.cancel();
    QString mensagem;
    editor->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(Contar("ItensEncargosSociaisObra", QStringLiteral("Id_EncargosSociaisObra = 'H' and [Código] = 'A'")), 2) << "o grupo em maiúsculas";
    Insumo(2, "Mão de obra", 10, "EncargoSocialObra", "'H'");
    EXPECT_NEAR(LerEncargosDoInsumo(ModuloDados->Empresa, 2).total, 120, 1e-9);
}

}
