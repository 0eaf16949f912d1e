#pragma once
// The books' tests: a company database made by the program with the reports registered, the
// fixture's rows put in by each test class, the books' period and branch typed, a run prepared,
// and the text export compared with its golden file of tests/fiscal/golden.
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QDateEdit>

#include <memory>

class LivroNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        Preencher();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // The fixture's rows.
    virtual void Preencher() = 0;
    // March 2026 of a branch.
    template <class J> static void Periodo(J &j, const QString &filial = QStringLiteral("01"))
    {
        j.edtDataInicial->setDate(QDate(2026, 3, 1));
        j.edtDataFinal->setDate(QDate(2026, 3, 31));
        j.edtFilial->setText(filial);
    }
    template <class J> std::unique_ptr<TVisualizacaoDeRelatorio> Preparado(J &j)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        if (tela) {
            EXPECT_TRUE(tela->Preparar());
        }
        return tela;
    }
    // The window's text file against tests/fiscal/golden/`nome`.
    static void CompararComOEsperado(TRelatorioBase &janela, const QString &nome)
    {
        testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("fiscal/golden/") + nome);
    }
};
