// The administrator's import of the former version's .DBF files from "Banco de Dados" >
// "Iniciar": the folder typed, "Acrescentar" ticked, "Importar"; the contacts arrive, the file
// moves into "Importado", a file without a table is listed; the same file put back is refused.
#include "operador/Operador.h"

#include "support/ArquivoDbf.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTreeWidget>

using namespace operador;

namespace {

class ImportacaoDeDados : public SuiteDoAdministrador {
protected:
    // "Importar" clicked, and the progress window's error rows read before its OK.
    QList<QStringList> Importar(QWidget *janela, QString *fase)
    {
        respostas.Quando([](QWidget *) {}, QString::fromUtf8("evolução"));
        Clicar(janela, QStringLiteral("Importar"));
        QDialog *evolucao = nullptr;
        [&] {
            ASSERT_TRUE(Esperar([&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->objectName() == u"ImportacaoOutroBDEvolucao" && w->isVisible() && Botao(w, QStringLiteral("OK")))
                        evolucao = qobject_cast<QDialog *>(w);
                return evolucao != nullptr;
            }, 10000)) << respostas.TextosMostrados().join(u'\n').toStdString();
        }();
        respostas.Concluir();
        if (!evolucao)
            return {};
        *fase = evolucao->findChild<QLabel *>(QStringLiteral("lblFase"))->text();
        QList<QStringList> erros;
        auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstErros"));
        for (int i = 0; lista && i < lista->topLevelItemCount(); ++i)
            erros << QStringList{lista->topLevelItem(i)->text(0), lista->topLevelItem(i)->text(2)};
        QPointer<QDialog> aberta(evolucao);
        Clicar(evolucao, QStringLiteral("OK"));
        EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
        return erros;
    }
};

TEST_F(ImportacaoDeDados, ArquivosDbfAcrescentadosUmaVezSo)
{
    const QString origem = tmp.caminho(QStringLiteral("dos"));
    QDir().mkpath(origem);
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("contatos.dbf")),
                     {{"NUMCAD", 'N', 9}, {"NOME", 'C', 30}, {"COMPLEMENT", 'C', 20}},
                     {{{41, QString::fromUtf8("Gonçalo"), QStringLiteral("bloco B")}}, {{42, QStringLiteral("Rita"), QString()}}});
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("XYZ.DBF")), {{"A", 'C', 1}}, {{{QStringLiteral("x")}}});

    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Iniciar"), QString::fromUtf8("Importação de outro banco de dados...")},
                            QString::fromUtf8("Importação de outro Banco de Dados"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Botao(janela, QStringLiteral("Importar")), nullptr) << "no source yet: the button is off";
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("chbAcrescentar")));
    EXPECT_FALSE(janela->findChild<QCheckBox *>(QStringLiteral("chbDos"))->isEnabled());
    EXPECT_TRUE(janela->findChild<QCheckBox *>(QStringLiteral("chbAnsi"))->isEnabled());
    ClicarEm(janela->findChild<QCheckBox *>(QStringLiteral("chbAnsi")));
    Preencher(janela, QStringLiteral("Empresa"), origem);

    QString fase;
    const QList<QStringList> erros = Importar(janela, &fase);
    EXPECT_EQ(fase, QString::fromUtf8("Importação concluída"));
    EXPECT_EQ(erros, (QList<QStringList>{{QStringLiteral("XYZ.DBF"), QString::fromUtf8("Tabela não encontrada no dicionário de dados")}}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS where Numcad in (41, 42)")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select Complemento from CONTATOS where Numcad = 41")).toString(), QStringLiteral("bloco B"));
    EXPECT_EQ(Valor(QStringLiteral("select Nome from CONTATOS where Numcad = 41")).toString(), QString::fromUtf8("Gonçalo"));
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("Importado/contatos.dbf"))));
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("XYZ.DBF")))) << "a file without a table stays";

    // the same file put back is refused by its digest and stays
    ASSERT_TRUE(QFile::copy(QDir(origem).filePath(QStringLiteral("Importado/contatos.dbf")), QDir(origem).filePath(QStringLiteral("CONTATOS.DBF"))));
    const QList<QStringList> outra = Importar(janela, &fase);
    ASSERT_EQ(outra.size(), 2) << "the refused file and the file without a table";
    EXPECT_EQ(outra[0][0], QStringLiteral("CONTATOS"));
    EXPECT_TRUE(outra[0][1].contains(QString::fromUtf8("já foi importado"))) << outra[0][1].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from CONTATOS where Numcad in (41, 42)")).toInt(), 2);
    EXPECT_TRUE(QFile::exists(QDir(origem).filePath(QStringLiteral("CONTATOS.DBF"))));
}

}
