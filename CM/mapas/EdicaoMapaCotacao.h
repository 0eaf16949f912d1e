#pragma once
// "Mapa de Cotação": one quotation map at a time, its header saved with its own button, its
// products, the suppliers invited for the current product and the current supplier's bid. Every
// row goes through the map service, which applies the rules of the maps as it writes.
#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TEdicaoMapaCotacao : public TJanela {
    Q_OBJECT
public:
    // Mode 2 (the registration menus) offers "Excluir".
    TEdicaoMapaCotacao(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoMapaCotacao() override;

    int Modo() const { return modo_; }
    // The map shown, 0 while it is new and unsaved.
    int Mapa() const { return mapa_; }

    QLineEdit *edtNumero = nullptr, *edtData = nullptr, *edtLocal = nullptr, *edtPrevisao = nullptr, *edtTaxa = nullptr,
              *edtObservacao = nullptr;
    QCheckBox *chkNaoParcelar = nullptr;
    QPushButton *btnGravar = nullptr;
    QLabel *lblProdutos = nullptr;
    QTableWidget *grdProdutos = nullptr;
    QLineEdit *edtProduto = nullptr, *edtQtde = nullptr;
    QPushButton *btnIncluirProduto = nullptr, *btnExcluirProduto = nullptr;
    QTableWidget *grdFornecedores = nullptr;
    QLineEdit *edtFornecedor = nullptr;
    QPushButton *btnIncluirFornecedor = nullptr, *btnExcluirFornecedor = nullptr;
    // The whole map's suppliers, and the link to a service order or sector (installation option 12).
    QPushButton *lblIncluirFornecedores = nullptr, *lblExcluirFornecedores = nullptr, *lblVinculoReqOs = nullptr;
    QGroupBox *pnlCotacao = nullptr;
    QLineEdit *edtValorUnitario = nullptr, *edtIPI = nullptr, *edtFrete = nullptr, *edtOutros = nullptr, *edtDescontos = nullptr,
              *edtCondicoes = nullptr, *edtPrazo = nullptr, *edtDisponibilidade = nullptr, *edtValorTotal = nullptr,
              *edtValorAPagar = nullptr;
    QPushButton *btnGravarCotacao = nullptr;
    QPushButton *btnFechar = nullptr, *btnNovo = nullptr, *btnExcluir = nullptr;

    void Novo();
    void CarregarMapa(int numero);
    void GravarCabecalho();
    void IncluirProduto();
    void ExcluirProduto();
    void IncluirFornecedor();
    void ExcluirFornecedor();
    void GravarCotacao();
    // "Incluir fornecedores" and "Excluir fornecedores": the map's supplier windows, modally.
    void IncluirFornecedoresNoMapa();
    void ExcluirFornecedorDoMapa();
    void ExcluirMapa();

private:
    void NumeroDigitado();
    void LerProdutos(qint64 manter = 0);
    void LerFornecedores(qint64 manter = 0);
    void MostrarCotacao();
    void Habilitar();
    qint64 ItemAtual() const;
    qint64 PropostaAtual() const;

    int modo_;
    int mapa_ = 0;
    cm::DadosDoMapa lido_;  // the header as the window read it
    cm::TMapaCotacao servico_;
};

void AbrirEdicaoMapaCotacao(std::unique_ptr<TSolicitante> solicitante, const QString &itemDoMenu);
