#pragma once
// The lookups of sales orders ("Pedido de venda") and quotes ("Orçamento"): every document in a
// grid, or one when a number is given, with tabs below showing the current one's details; each
// tab's data opens only while it is shown. Nothing here writes.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <memory>
#include <vector>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QTabWidget;
class TDBCaixaMarcacao;
class TDBEdicao;
namespace ui {
class DatasetGrid;
}

class TConsultaDeVenda : public TConsultaTabela {
    Q_OBJECT
public:
    TConsultaDeVenda(QWidget *dono, const QString &nome, const QString &titulo, const QString &chave, const QString &sqlBase,
                     const QStringList &colunas);
    ~TConsultaDeVenda() override;

    // 0: every document; a number above 0: that one alone, without the search panel.
    void Preparar(int numero);
    void Inicializar() override;

    QTabWidget *pgcDocumentos = nullptr;
    QWidget *tbsPrincipal = nullptr;
    QLabel *lblLeiaute = nullptr; // only with the installation's layout pictures
    // The column of `Características` that says how the document's items show each one.
    QString documentoDasCaracteristicas_;
    // A grid of a tab: its rows follow the document under the cursor (the page is set) or are
    // read by the window itself (no page); an empty grid gives way to its label.
    struct Detalhe {
        std::unique_ptr<db::Dataset> Dados;
        std::unique_ptr<db::DataSource> Fonte;
        ui::DatasetGrid *Grade = nullptr;
        QLabel *Vazio = nullptr;
        QWidget *Pagina = nullptr;
    };
    std::vector<Detalhe> Detalhes;
    // The detail whose dataset has that name ("qryItens"); null when none.
    Detalhe *DetalheDe(const QString &nome);

protected:
    QWidget *NovaPagina(const char *nome, const QString &titulo);
    Detalhe &NovaGrade(QWidget *pagina, QLayout *layout, const char *nome, const QString &sql, const QStringList &colunas,
                       const QString &vazio = QString(), bool segueODocumento = true);
    // A read-only box of the document's field, with its caption, in a form of the page.
    TDBEdicao *Valor(QWidget *pagina, QFormLayout *form, const QString &legenda, const char *campo, db::DataSource *fonte = nullptr);
    // The read-only box of BASEVENC: ticked when the delivery is the instalments' base ("2").
    TDBCaixaMarcacao *BaseDosVencimentos(QWidget *pagina, const QString &legenda);
    // The sellers' grid and the instalments' page (the header's first one in a box beside the
    // others) over the document's detail table; `sufixo` ends the captions.
    void MontarVendedores(QWidget *pagina, QBoxLayout *layout, const QString &tabela);
    void MontarVencimentos(QWidget *pagina, const QString &tabela, const QString &sufixo);
    // The items' page: the grid with the colour's description, the total and the layout link.
    void MontarItens(QWidget *pagina, const QString &tabela, const QString &entrega, const QString &tituloDaEntrega, const QString &complemento);
    void MostrarLeiaute();
    // What a tab does besides opening its own grids, run after them.
    virtual void AbaMostrada(QWidget *) {}

private:
    void MostrarAba();
    QString chave_, sqlBase_, titulo_, tabelaDosItens_, itensComTodas_;
    int numero_ = 0;
    int valores_ = 0;
};

class TPedVendaConsulta : public TConsultaDeVenda {
    Q_OBJECT
public:
    explicit TPedVendaConsulta(QWidget *dono = nullptr);
    QWidget *tbsVendedores = nullptr, *tbsVencimentos = nullptr, *tbsClassificacao = nullptr, *tbsEntrega = nullptr, *tbsItens = nullptr,
            *tbsAtendimento = nullptr, *tbsNotas = nullptr;
};

class TOrcamentoConsulta : public TConsultaDeVenda {
    Q_OBJECT
public:
    explicit TOrcamentoConsulta(QWidget *dono = nullptr);
    QWidget *tbsVencimentos = nullptr, *tbsItens = nullptr, *tbsEntrega = nullptr, *tbsCobranca = nullptr;
    QLineEdit *edtLimiteCredito = nullptr, *edtDataEntrega = nullptr;
    // The party billed: the quote's responsible party when it has one, else its customer.
    QVariant PessoaDaCobranca() const;
    db::Dataset PosicaoFinanceira{QStringLiteral("PosicaoFinanceira")};
    db::DataSource dtsPosicaoFinanceira;

protected:
    void AbaMostrada(QWidget *pagina) override;

private:
    void CarregarCobranca();
    bool posicaoIndisponivel_ = false;
};

namespace sales {
void AbrirPedVendaConsulta();
void AbrirOrcamentoConsulta();
void RegistrarConsultasDeVendas();
}
