#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class QPlainTextEdit;
class TColunaDeMarcacao;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;

// A student of a class, found by class and student: participation, fees, the organisation
// that pays, and the student's other scholarships in the class, saved with the student.
class TEdicaoAlunosDaTurma : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoAlunosDaTurma(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // "Novo" keeps the class of the record on screen and goes to the student's code.
    void btnIncluirClick();
    // Loads the student typed into a new record when the class already has that student.
    void BuscarAlunoDaTurma();

    TDBEdicao *edtTurma = nullptr;
    TDBEdicaoPesquisa *cbxTurma = nullptr;
    TDBEdicao *edtAluno = nullptr;
    TDBEdicaoPesquisa *cbxAluno = nullptr;
    TDBEdicao *edtParticipacao = nullptr;
    TDBEdicaoPesquisa *cbxParticipacao = nullptr;
    TDBEdicao *edtValorDaMatricula = nullptr;
    TDBEdicao *edtPorcentualAluno = nullptr;
    TDBEdicao *edtCargaHoraria = nullptr;
    TDBEdicao *edtPorcentualEmpresa = nullptr;
    TDBEdicao *edtPrimeiraEtapa = nullptr;
    TDBEdicao *edtSegundaEtapa = nullptr;
    TDBEdicao *edtTipoDeBolsa = nullptr;
    TDBEdicao *edtOrganizacao = nullptr;
    TDBEdicaoPesquisa *cbxOrganizacao = nullptr;
    TDBEdicao *edtValorEmpresa = nullptr;
    TDBCaixaMarcacao *chkEmpresaPorcentual = nullptr;
    TDBCaixaMarcacao *chkOrgRespMatricula = nullptr;
    TDBCaixaMarcacao *chkTaxaPaga = nullptr;
    TDBCaixaMarcacao *chkDA = nullptr;
    TDBCaixaMarcacao *chkSeguro = nullptr;
    QPlainTextEdit *memObs = nullptr;
    TGradeEdicao *grdOutrasBolsas = nullptr;

    db::Dataset qryTurmas{QStringLiteral("qryTurmas")};
    db::Dataset qryParticipacao{QStringLiteral("qryParticipacao")};
    // The registrations, for the student, the organisation and the scholarships' names.
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    db::Dataset qryOutrasBolsas{QStringLiteral("qryOutrasBolsas")};
    db::DataSource dtsOutrasBolsas{&qryOutrasBolsas};
};

void AbrirEdicaoAlunosDaTurma(std::unique_ptr<TSolicitante> solicitante = {});

// The active classes of the class selectors: "<area> - <class>" as Turma, the area's code and
// the class's as "Código da turma", by the area's description.
inline const QString ConsultaDasTurmasAtivas = QStringLiteral(
    "select Especialização.Descrição + ' - ' + Turma.Descrição as Turma, Especialização.Código, "
    "Turma.Código as [Código da turma] from Turma inner join Especialização on Turma.Área = Especialização.Código "
    "where Turma.Status = 'A' order by Especialização.Descrição");
