// The main window runs the scheduled routines while connected.
#include "support/JanelaConectada.h"

#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/ProgramasAgendados.h"

#include <QPlainTextEdit>

namespace {

class JanelaAgendada : public JanelaConectada {};

// Tick 0 runs every scheduled routine through the program's runner: a Pascal routine that works
// and one that fails, whose error is shown once and does not stop the other.
TEST_F(JanelaAgendada, ConexaoRodaAsRotinasEDesconexaoArquivaORegistro)
{
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Timer, Fonte) values "
                            "('Falha', 'Pascal', 'Pascal', 'Ativo', 15, 'begin raise Exception.Create(''Falhou de vez''); end.'), "
                            "('Agendada', 'Pascal', 'Pascal', 'Ativo', 15, 'begin Mostrar(''Rodou agendada''); end.')"));
    int regVer = 0;
    DefinirGanchosDoRegistro([&](db::Connection *c) { regVer += c != nullptr; }, nullptr);
    QStringList erros;
    ui::ScopedModalRunner erro([&](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        return int(ui::ModalResult::Ok);
    });
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_NE(janela->ProgramasAgendados, nullptr);
    EXPECT_TRUE(janela->ProgramasAgendados->Ativo());
    EXPECT_EQ(janela->ProgramasAgendados->ContadorDeCiclos, 1);
    erros << presenter.texts();
    EXPECT_EQ(erros.filter(QStringLiteral("Falhou de vez")).size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("Rodou agendada")).size(), 1) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PrgAgrExecucao")).toInt(), 2);
    janela->Desconectar();
    EXPECT_FALSE(janela->ProgramasAgendados->Ativo());
    EXPECT_EQ(regVer, 1);
    DefinirGanchosDoRegistro(nullptr, nullptr);
}

} // namespace
