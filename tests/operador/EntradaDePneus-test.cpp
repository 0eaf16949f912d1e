// The fleet operator enters the tyres of a purchase note into stock: the note's tyre item chosen,
// a code typed for each unit, and the tyres in stock with their history rows pointing to the item,
// which then leaves the list.
#include "operador/Operador.h"

#include <QTest>

using namespace operador;

namespace {

class EntradaDePneus : public SuiteConectada {};

// The row of the grid whose cells hold `texto`; -1 when none does.
int LinhaCom(QAbstractItemView *grade, const QString &texto)
{
    QAbstractItemModel *m = grade->model();
    for (int l = 0; l < m->rowCount(); ++l)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(l, c).data().toString().trimmed() == texto)
                return l;
    return -1;
}

TEST_F(EntradaDePneus, PneusDaNotaDeCompra)
{
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PEN', 'Pátio da entrada', '01')",
             "insert into REF (Numref, Ident, e_Pneu) values (7301, 'Pneu 295/80 da entrada', 'S')",
             "insert into DOCPAG (NUMINT, Tipo, LOCAL, CODDOC, NUMDOC, SERDOC, DATENT) values (7301, 'Entrada', 'PEN', 'NF', 987301, '1', '2020-06-01 10:00:00')",
             "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, Qtde) values (7301, 7301, 7301, 2)",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QStringLiteral("Pneus"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Entrada de pneu vinculada a nota")},
                                  QStringLiteral("Pneu: Entrada"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtData"), QStringLiteral("01/01/2020"));
    QAbstractItemView *compras = Grade(janela, 0);
    ASSERT_NE(compras, nullptr);
    const int linha = LinhaCom(compras, QStringLiteral("987301"));
    ASSERT_GE(linha, 0);
    // the titles run over two lines ("Nota", "Pneu"): the row is clicked on its first cell
    const QModelIndex celula = compras->model()->index(linha, 0);
    compras->scrollTo(celula);
    Ativar(compras);
    QTest::mouseClick(compras->viewport(), Qt::LeftButton, Qt::NoModifier, compras->visualRect(celula).center());
    Clicar(janela, QString::fromUtf8("Informar os códigos dos pneus para as notas selecionadas"));
    QAbstractItemView *previa = Grade(janela, 1);
    ASSERT_NE(previa, nullptr);
    ASSERT_EQ(previa->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    for (int i = 0; i < 2; ++i) {
        ClicarNaCelula(previa, i, QString::fromUtf8("Código"));
        Digitar(QStringLiteral("EN%1").arg(i + 1));
        Tecla(Qt::Key_Tab);
        Digitar(QStringLiteral("SERIE%1").arg(i + 1));
        Tecla(Qt::Key_Tab);
    }
    Clicar(janela, QStringLiteral("Incluir os pneus acima"));
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from PNEU p join PneuHis h on h.ID_Pneu = p.ID_Pneu where p.Código in ('EN1', 'EN2') "
                                      "and p.Situação = 'Estoque' and p.LocalDeEstoque = 'PEN' and p.Série like 'SERIE%' and h.ID_DOCPAGIT = 7301"))
                  .toInt(),
              2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(LinhaCom(compras, QStringLiteral("987301")), -1);
    Clicar(janela, QStringLiteral("Fechar"));
}

}
