// The main window runs the scheduled routines while connected.
#include "JanelaConectada.h"

#include "Repositorio/forms/MostrarException.h"
#include "mainwindow/servicos/ProgramasAgendados.h"

#include <QPlainTextEdit>

namespace {

class JanelaAgendada : public JanelaConectada {};

TEST_F(JanelaAgendada, ConexaoRodaAsRotinasEDesconexaoArquivaORegistro)
{
    executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Timer) values ('Agendada', 'Pascal', 'Pascal', 'Ativo', 15)"));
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
    // Tick 0 ran it through the program's runner, which does not know it: shown once.
    erros << presenter.texts();
    EXPECT_EQ(erros.filter(QStringLiteral("Programa nº 1 não foi encontrado")).size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PrgAgrExecucao where fkPrgAgr=1")).toInt(), 1);
    janela->Desconectar();
    EXPECT_FALSE(janela->ProgramasAgendados->Ativo());
    EXPECT_EQ(regVer, 1);
    DefinirGanchosDoRegistro(nullptr, nullptr);
}

} // namespace
