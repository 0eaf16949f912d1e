// The maintenance planner keeps the risks of the workshop under "Tabela" > "Medidas de Controle
// por Local" > "Edição...": two risks typed in the grid, then Ctrl+E on the grid opens the row
// editor on the first, whose "-" takes it away; "OK" leaves the workshop with the other.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace operador;

namespace {

class MedidasDeControle : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('OF1', 'Oficina', '01', 'S')",
                 "insert into RiscosSM (Id, Descrição, Medidas) values (1, 'Ruído', 'Protetor auricular'), (2, 'Queda', 'Cinto')",
             })
            Executar(QString::fromUtf8(sql));
        EscolherSistema(QString::fromUtf8("Manutenção"));
    }
};

TEST_F(MedidasDeControle, LinhaExcluidaPeloEditorDaLinha)
{
    QWidget *medidas = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Medidas de Controle por Local"), QString::fromUtf8("Edição...")},
                                   QStringLiteral("EdicaoMedidasDeControle"));
    ASSERT_NE(medidas, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(medidas, QStringLiteral("Local"), QStringLiteral("OF1"));
    QAbstractItemView *grade = Grade(medidas);
    ASSERT_NE(grade, nullptr);
    NovaLinha(grade, QStringLiteral("Risco"), {QString::fromUtf8("Ruído")});
    NovaLinha(grade, QStringLiteral("Risco"), {QStringLiteral("Queda")});
    respostas.Concluir(300);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MedidasDeControle where Local = 'OF1'")).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the row of "Ruído", wherever the grid shows it
    int ruido = -1;
    for (int i = 0; i < 2; ++i)
        if (TextoDaCelula(grade, i, QStringLiteral("Risco")) == QString::fromUtf8("Ruído"))
            ruido = i;
    ASSERT_NE(ruido, -1);
    ClicarNaCelula(grade, ruido, QStringLiteral("Risco"));
    QString linha, titulo;
    respostas.Quando(
        [&](QWidget *dialogo) {
            titulo = dialogo->windowTitle();
            // the line is the window's own risk list
            if (auto *risco = qobject_cast<QComboBox *>(Campo(dialogo, QStringLiteral("Risco"))))
                linha = risco->currentText();
            Clicar(dialogo, QStringLiteral("-"));
            Clicar(dialogo, QStringLiteral("Fechar"));
        },
        QStringLiteral("o editor da linha"));
    Tecla(Qt::Key_E, Qt::ControlModifier);
    respostas.Concluir(2000);
    EXPECT_EQ(titulo, QStringLiteral("Item"));
    EXPECT_EQ(linha, QString::fromUtf8("Ruído")) << "the row the grid was on";

    Clicar(medidas, QStringLiteral("OK"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MedidasDeControle where Local = 'OF1' and Risco = 2")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MedidasDeControle")).toInt(), 1);
}

}
