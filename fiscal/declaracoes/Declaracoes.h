#pragma once
// What the declarations' aids and the fiscal relations share: the books' options frame without
// the sheets' box, the computed lines a layout walks, the masks and the names they print.
#include "fiscal/livros/LivroFiscal.h"

#include <QDate>

#include <functional>

namespace fiscal {

// The books' options (period, branch, filter) for a report that numbers no sheets.
class TRelatorioDeDeclaracao : public TLivroFiscal {
    Q_OBJECT
public:
    TRelatorioDeDeclaracao(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos,
                           std::unique_ptr<TSolicitante> solicitante, bool comPeriodo = true, bool comFolhas = false);
    // A labelled control on the next row of the options page.
    void AdicionarNaPagina(const QString &rotulo, QWidget *controle);
};

// The rows of a statement as a layout's lines; `extra` adds or fills columns of each line once
// the whole list is known (group totals, masks).
std::vector<TLinhaDoLivro> LinhasDoConjunto(db::Dataset &conjunto);
void AcrescentarColuna(std::vector<TLinhaDoLivro> &linhas, const QString &coluna, const std::function<QVariant(size_t)> &valor);
// The sum of a column over the lines of each run of equal `chave` values, on every line of the run.
void SomarPorGrupo(std::vector<TLinhaDoLivro> &linhas, const std::function<QString(const TLinhaDoLivro &)> &chave, const QString &coluna,
                   const QString &soma);
double Numero(const QVariant &v);

// Characters 1-2 "." 3-5 "." 6-8 "/" 9-12 "-" 13-14 of whatever is typed: a CPF goes through the
// same mask.
QString MascaraDeCNPJ(const QString &texto);
// The branch's CNPJ: the company's root (grouped 2.3.3) "/" the first four characters of the
// branch's establishment "-" its fifth and sixth.
QString CNPJPontuadoDaFilial(const QString &cgcDaEmpresa, const QString &estab);
// "Março de 2026".
QString MesPorExtenso(const QDate &data);

}

namespace report {
class Report;
}

namespace fiscal {

// A section of a report made of tables: a page of its own with its title, the columns' heads,
// a line per row of its dataset, a group's subtotal under each run of the group column (when
// one is named) and the section's total at its end.
struct TColunaDaSecao {
    const char *Campo;
    const char *Cabecalho;
    double Largura;
    bool Valor;  // summed and printed as money
};
struct TSecao {
    QString Nome;       // the dataset's name, the prefix of the memos' names
    QString Titulo;
    std::vector<TColunaDaSecao> Colunas;
    QString Grupo;      // the column whose runs make groups, or empty
    QString RotuloDoGrupo = QStringLiteral("Subtotal:");
    QString RotuloDoTotal = QStringLiteral("Total:");
};
// The section's page (memos "<Nome>_<Campo>" of the lines, "<Nome>_G_<Campo>" of the groups'
// sums, "<Nome>_T_<Campo>" of the total, "<Nome>_Grupo" of a group's head).
void MontarSecao(report::Report &relatorio, const TSecao &secao, bool paisagem, const QString &cabecalho = {});
// The lines with their groups' sums and the total, published under the section's name.
void PublicarSecao(report::Report &relatorio, const TSecao &secao, std::vector<TLinhaDoLivro> linhas);
// A line of named values.
TLinhaDoLivro Linha(const QStringList &colunas, const QVariantList &valores);

}
