// The site manager asks which works have pending notes: a works whose bought cement no bulletin
// consumed is listed, and "Lançar produção..." opens a new bulletin of that works.
#include "operador/Operador.h"

#include <QApplication>
#include <QLineEdit>

using namespace operador;

namespace {

class NotasPendentesDeObra : public SuiteConectada {};

TEST_F(NotasPendentesDeObra, ObraPendenteLevaAoBoletim)
{
    Executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Tipo, DataInicio) values (8, 'Viaduto Sul', 'Obra', '2024-03-01')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (42, 'Cimento', 'CI-2', 'Material')"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Obra) values (7101, 8)"));
    Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (7101, 42, 30, 2)"));
    EscolherSistema(QStringLiteral("Acompanhamento de Obras"));
    Menu(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Pendências"), QStringLiteral("Verificar")});
    respostas.Concluir(300);
    QWidget *lista = nullptr;
    Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Atenção"))
                lista = w;
        return lista != nullptr;
    }, 3000);
    ASSERT_NE(lista, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *obras = Grade(lista, 0);
    ASSERT_NE(obras, nullptr);
    EXPECT_EQ(TextoDaCelula(obras, 0, QStringLiteral("Nome")), QStringLiteral("Viaduto Sul"));
    ClicarNaCelula(obras, 0, QStringLiteral("Nome"));
    Clicar(lista, QString::fromUtf8("Lançar produção..."));
    respostas.Concluir(300);
    QWidget *boletim = JanelaAberta(*principal, QString::fromUtf8("Boletim de fechamento: Edição"));
    ASSERT_NE(boletim, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(boletim->findChild<QLineEdit *>(QStringLiteral("edtObra"))->text(), QStringLiteral("8"));
}

}
