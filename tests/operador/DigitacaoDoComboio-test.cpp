// "Manutenção" > "Movimento" > "Lubrificação" > "Comboio" > "Digitação...": the tank truck's sheet
// typed for a place and a day (the equipment's reading once, each compartment's quantity), then
// "Lançar": the result names the notes made, the notes hold the reading, the typing file is gone.
#include "operador/Operador.h"
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QApplication>
#include <QPointer>

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

using namespace operador;

namespace {

class DigitacaoDoComboioPeloMenu : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        temp = tmp.caminho(QStringLiteral("temp"));
        QDir().mkpath(temp);
        qputenv("TEMP", temp.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("TEMP");
        SuiteConectada::TearDown();
    }
    // The row of the grid whose compartment starts with `codigo`.
    static int LinhaDoCompartimento(QAbstractItemView *grade, const QString &codigo)
    {
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            if (TextoDaCelula(grade, r, QStringLiteral("Compartimento")).startsWith(codigo))
                return r;
        return -1;
    }
    QString temp;
};

TEST_F(DigitacaoDoComboioPeloMenu, FolhaDigitadaELancadaEmNotas)
{
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Obra 1', '001')",
             "insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local) values (1, 'Trator', 'H', 'M1', '01')",
             "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'E1')",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')",
             "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'MOT'), ('M1', 'HID')",
             "insert into REF (Numref, Ident) values (8, 'Óleo 15W40'), (9, 'Óleo hidráulico')",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 8, 20 from COMPARTMOD where Compartimento = 'MOT'",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 9, 60 from COMPARTMOD where Compartimento = 'HID'",
             // the oils' last entry, which values the notes' items with the stock integrated
             "insert into DOCPAG (NUMINT, TIPMOV, DATAEMI) values (900, 'E', '2024-01-10')",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 8, 10, 12.5), (900, 9, 10, 30)"})
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Lubrificação"), QStringLiteral("Comboio"), QString::fromUtf8("Digitação...")},
                                  QStringLiteral("Abastecimento de comboio"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("01"));
    Tecla(Qt::Key_Tab);
    DigitarData(janela, QStringLiteral("edtData"), QStringLiteral("05032024"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela, 0);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2) << "the place's equipment, one row per compartment";
    const int motor = LinhaDoCompartimento(grade, QStringLiteral("MOT")), hidraulico = LinhaDoCompartimento(grade, QStringLiteral("HID"));
    ASSERT_GE(motor, 0);
    ASSERT_GE(hidraulico, 0);

    // the reading is typed once, in the equipment's inspector (Enter opens it while there is
    // none; Enter again goes to the quantity), and reaches the equipment's other row
    ClicarNaCelula(grade, motor, QStringLiteral("Equipamento"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    QWidget *inspetor = janela->findChild<QWidget *>(QStringLiteral("dtiEquipamento"));
    ASSERT_NE(inspetor, nullptr);
    ASSERT_TRUE(inspetor->isVisible()) << "Enter on an equipment without a reading opens the inspector";
    EXPECT_EQ(inspetor->findChild<QLabel *>()->text(), QString::fromUtf8("Marcação em h de E1"));
    Digitar(QStringLiteral("150"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    EXPECT_FALSE(inspetor->isVisible());
    EXPECT_EQ(grade->model()->headerData(grade->currentIndex().column(), Qt::Horizontal).toString(), QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("2,5"));
    Tecla(Qt::Key_Tab);
    // with its reading set, Enter on the equipment goes straight to the quantity
    ClicarNaCelula(grade, hidraulico, QStringLiteral("Equipamento"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    EXPECT_FALSE(inspetor->isVisible());
    EXPECT_EQ(grade->model()->headerData(grade->currentIndex().column(), Qt::Horizontal).toString(), QStringLiteral("Quantidade"));
    ClicarNaCelula(grade, hidraulico, QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("4"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(grade, hidraulico, QStringLiteral("Equipamento")), QStringLiteral("E1 - Trator - 150 h"));

    // the import runs behind its progress window, left open with the result and "OK"
    respostas.Quando([](QWidget *) {}, QString::fromUtf8("a evolução da importação"));
    Clicar(janela, QString::fromUtf8("Lançar"));
    respostas.Concluir();
    QString fase;
    TEvolucao *evolucao = nullptr;
    EXPECT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucao *>(w); e && e->isVisible() && e->Terminado)
                evolucao = e;
        return evolucao != nullptr;
    }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    if (evolucao) {
        EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Importação concluída"));
        fase = evolucao->lblFase->text();
        // the editor's warnings on the note are in its row, not in boxes during the run
        auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstLctos"));
        ASSERT_NE(lista, nullptr);
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        const QString resultado = lista->topLevelItem(0)->text(4);
        EXPECT_TRUE(resultado.startsWith(QString::fromUtf8("Gerada lubrificação interna nº "))) << resultado.toStdString();
        EXPECT_TRUE(resultado.contains(QString::fromUtf8("O estoque mínimo de 0 deste produto será atingido"))) << resultado.toStdString();
        QPointer<TEvolucao> aberta(evolucao);
        Clicar(evolucao, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
    }
    EXPECT_EQ(fase, QStringLiteral("Foram geradas 1 notas de abastecimento")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT where d.Odômetro = 150")).toInt(), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCRECIT where VALOR > 0")).toInt(), 2);
    EXPECT_FALSE(QFile::exists(QDir(temp).filePath(QStringLiteral("_AbComb_01_20240305.lst"))));
}

}
