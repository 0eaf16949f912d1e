#pragma once
// The training windows on a real main window connected to a new server folder, with the
// installation option that shows the class items.
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "masterdata/RegistroMasterdata.h"

#include <QApplication>
#include <QPlainTextEdit>

class Treinamento : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        DefinirPersonalizacaoCliente(10, true);
        RegistrarMasterdata();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    void TearDown() override
    {
        JanelaConectada::TearDown();
        DesligarTodasAsPersonalizacoes();
    }

    // Statements on the company database, as the program's own connection runs them.
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant valorNaEmpresa(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    static int contar(const QString &tabelaECondicao)
    {
        return valorNaEmpresa(QStringLiteral("select count(*) from ") + tabelaECondicao).toInt();
    }

    // Areas E1 "Administração" and E2 "Finanças"; class T01 in E2 with three students (101,
    // 102, 103), the second with two other scholarships paid by the organisation 900.
    void turmaComAlunos()
    {
        ModuloDados->Geral.execute(QStringLiteral(
            "insert into CADASTRO (NUMCAD, NOMECAD) values (101, 'Ana'), (102, 'Bruno'), (103, 'Carla'), (900, 'Fundação')"));
        empresa(QStringLiteral("insert into Especialização (Código, Descrição, Status) values "
                               "('E1', 'Administração', 'A'), ('E2', 'Finanças', 'A')"));
        empresa(QStringLiteral("insert into FormaParticipação (Código, Descrição, Status) values ('P1', 'Presencial', 'A')"));
        empresa(QStringLiteral("insert into Turma (Código, Descrição, Área, Status, PorcentualDoIncentivo, ValorHoraAula, "
                               "FormulaDeCalculo, PorcentualSeguro, ValorDA, Observação) "
                               "values ('T01', 'Finanças I', 'E2', 'A', 10, 55.5, '3', 2, 15, 'primeira')"));
        empresa(QStringLiteral("insert into AlunosDaTurma (Turma, Aluno, Participação, ValorDaMatricula, [Porcentual Aluno], "
                               "[Taxa Paga], Organização) values ('T01', 101, 'P1', 100, 50, 'S', 900), "
                               "('T01', 102, 'P1', 120, 40, 'N', 900), ('T01', 103, 'P1', 130, 30, 'N', null)"));
        empresa(QStringLiteral("insert into OutrasBolsas (Aluno, Turma, TipoDeBolsa, [Valor Empresa], EmpresaPorcentual, "
                               "Organização) values (102, 'T01', 'B1', 25, 'S', 900), (102, 'T01', 'B2', 70, 'N', 900)"));
    }

    // The errors shown, by their text: the boxes with the error icon.
    QStringList erros() const
    {
        QStringList t;
        for (const auto &s : presenter.shown)
            if (s.exception || s.message.icon == ui::Icon::Error)
                t << s.message.text;
        return t;
    }
};
