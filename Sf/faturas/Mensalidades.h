#pragma once
// A class's tuition in a month, split between the student, sponsoring organisations (a value or a
// percentage) and scholarships of named types; an enrolment fee partly paid by organisations; a
// monitor's payment; and the student's provision entry. No widgets and no writing here: the
// batch run charges what this gives.
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace db {
class Connection;
}

namespace sf::faturas {

// One row of a student in a class: the student's own ('2') or another scholarship ('1').
struct TLinhaDoAluno {
    QString Ordem;
    int IdTabela = 0;
    double PorcentualAluno = 0;
    double ValorEmpresa = 0;
    QString EmpresaPorcentual, DA, Seguro;
    QVariant Organizacao;  // null: a scholarship with no one to bill
    double ValorDaMatricula = 0;
    QString OrgRespMatricula;
    double CargaHoraria = 0;
    QString TipoDeBolsa;
    double PorcentualDoIncentivo = 0, ValorHoraAula = 0;
    int FormulaDeCalculo = 0;
    double ValorDA = 0, PorcentualSeguro = 0;
    QString NomeDaOrganizacao;
};
// The 18 columns of a student's rows, as the statement names them.
inline constexpr std::array<const char *, 18> ColunasDoAluno{{
    "Ordem", "Id_Tabela", "Porcentual Aluno", "Valor Empresa", "EmpresaPorcentual", "DA", "Seguro", "Organização",
    "ValorDaMatricula", "OrgRespMatricula", "CargaHoraria", "TipoDeBolsa", "PorcentualDoIncentivo", "ValorHoraAula",
    "FormulaDeCalculo", "ValorDA", "PorcentualSeguro", "Nome da organização",
}};

// The student's rows whose fee is not paid (`Taxa Paga` 'N' or null), the other scholarships
// first, in their order; organisations' names from the shared tables.
std::vector<TLinhaDoAluno> LerLinhasDoAluno(db::Connection &empresa, db::Connection &geral, int aluno, const QString &turma);

// The class's formulas: 1 from hours, price, incentive and enrolment fee; 2 the value given.
struct TFormula {
    int Codigo;
    const char *Regra;
};
inline constexpr std::array<TFormula, 2> Formulas{{
    {1, "incentivo = hora × carga × 0,856816 × 0,2 × incentivo% ; bruto = (hora × carga − matrícula) × 0,2 ; valor = bruto − incentivo"},
    {2, "valor = o valor dado"},
}};
struct TValorPelaFormula {
    double Incentivo = 0, Bruto = 0, Valor = 0;
};
TValorPelaFormula CalcularPelaFormula(int formula, const TLinhaDoAluno &l, double valorDado);

// The scholarship kinds the provision entry knows: their category field's caption.
struct TTipoDeBolsa {
    const char *Tipo, *Categoria;
};
inline constexpr std::array<TTipoDeBolsa, 6> TiposDeBolsa{{
    {"CE", "Crédito educativo:"}, {"FA", "Bolsa família:"}, {"SI", "Bolsa sindicato:"}, {"BE", "Bolsa empresa:"},
    {"BC", "Bolsa convênio:"}, {"MO", nullptr},  // a monitor is paid, never a share of the tuition
}};

struct TCobrancaDaTurma {
    int Pessoa = 0;
    QString Nome;
    double Valor = 0;
    QString TipoDeBolsa;  // enrolment charges: the row's type ('BC' takes the counterpart category)
};
struct TBolsaNaoFaturada {
    QString Tipo;
    double Valor = 0;
};
// What a student's month gives.
struct TMesDoAluno {
    std::vector<TCobrancaDaTurma> Organizacoes;  // tuition shares billed to organisations
    std::vector<TCobrancaDaTurma> MatriculasDasOrganizacoes;
    std::vector<double> Monitorias;  // payables to the student
    // the student's own charge (Parte 0: none) and its parts
    double Parte = 0, Incentivo = 0, TaxaDA = 0, TaxaSeguro = 0;
    std::vector<TBolsaNaoFaturada> NaoFaturadas;
    double TotalNaoFaturado = 0;
    double MatriculaRestante = 0;  // first month: what the student still owes of the fee
};
// The month's split; `valor` the tuition (the template's value, or the formula's when `formula`).
// The enrolment shares and fee only in the first month and when `matricula`.
TMesDoAluno RepartirMes(const std::vector<TLinhaDoAluno> &linhas, double valor, bool formula, bool primeiroMes, bool matricula);

// A line of the student's provision entry; Conta is the student ("Cadastro") or a category
// caption ("Incentivo educacional:", "Bolsa família:", "DA:", …) or "Categoria" (the document's first).
struct TLancamentoDaProvisao {
    char DC;
    QString Conta;
    double Valor = 0;
    QString Historico;
};
inline constexpr const char *ContaDoAluno = "Cadastro";
inline constexpr const char *PrimeiraCategoria = "Categoria";
inline constexpr const char *ContraPartidaBC = "Contra-partida da bolsa convênio:";
// The seven steps over the student's document: debits net + incentive + unbilled shares, credits
// the same. Only the student's document carries the unbilled shares. Raises on an undefined type.
std::vector<TLancamentoDaProvisao> ProvisaoDoAluno(const TMesDoAluno &mes, int aluno);

} // namespace sf::faturas
