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
