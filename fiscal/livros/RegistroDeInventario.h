#pragma once
// The inventory register: the goods a branch held at the end of a base date, valued at their
// average cost, by NCM with each group's total and the total by use; and the inventory by
// possession: what each holder had, the branch's own goods, its goods held by others and
// others' goods it answers for. Stock and cost are asked of the stock functions and the
// movements before the book is laid out.
#include "fiscal/livros/LivroFiscal.h"

class QCheckBox;
class QGroupBox;

namespace fiscal {

class TRegistroDeInventarioVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroDeInventarioVisualizacao(QWidget *dono = nullptr);
    static constexpr int LinhasPorFolha = 45;
    // the goods' statement with the fiscal bases and the operator's filter put in
    static QStringList Consulta(const QStringList &basesFiscais, const QString &filtro);
    void Calcular() override;
    TLivroCalculado Livro;
};

class TRegistroDeInventario : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroDeInventario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TRegistroDeInventario(QWidget *dono, const QString &nome, const QString &titulo, std::unique_ptr<TSolicitante> solicitante);
    QDateEdit *edtData = nullptr;
    QCheckBox *chbBaseFiscal = nullptr, *chbRevenda = nullptr, *chbConsumo = nullptr, *chbIndustrializacao = nullptr;
    QGroupBox *gbxBaseFiscal = nullptr;
    void AtualizarBaseFiscal();
    // the fiscal bases the ticks take, with the company's own base
    QStringList BasesFiscais() const;
    // a fiscal base ticked when the filter is on, and a base date
    void ValidarOpcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // the base date to the layout, the book's statement over the ticked bases
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;

protected:
    virtual QStringList ConsultaDoLivro() const;
};

// The previous register: the goods with stock and cost, by product, with the value of each and
// the book's total; the firm is the company's name, the CNPJ punctuated.
class TRelRegistroInventarioVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRelRegistroInventarioVisualizacao(QWidget *dono = nullptr);
    static constexpr int LinhasPorFolha = 45;
    static QStringList Consulta(const QStringList &basesFiscais);
    void Calcular() override;
    TLivroCalculado Livro;
};

class TRelRegistroInventario : public TRegistroDeInventario {
    Q_OBJECT
public:
    explicit TRelRegistroInventario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

protected:
    QStringList ConsultaDoLivro() const override;
};

class TRegistroInventarioPorPosseVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRegistroInventarioPorPosseVisualizacao(QWidget *dono = nullptr);
    QString Filial;  // empty: every branch
    void Calcular() override;
    std::vector<TLinhaDoLivro> Linhas;
};

class TRegistroInventarioPorPosse : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TRegistroInventarioPorPosse(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override;
    QString DescricaoDasOpcoes() override;
    QString ObterDescricaoDoFiltro() override { return {}; }
};

void AbrirRegistroDeInventario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelRegistroInventario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRegistroInventarioPorPosse(std::unique_ptr<TSolicitante> solicitante = {});

}
