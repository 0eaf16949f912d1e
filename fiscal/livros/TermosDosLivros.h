#pragma once
// The opening and the closing terms of a fiscal book: the sheets they bind, counted and written
// out in words, the book and its model, the branch that keeps it. What the operator types
// reaches the layout as values of the terms' lines, printed as typed.
#include "fiscal/livros/LivroFiscal.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace fiscal {

// What the options give a run of the terms.
struct TOpcoesDosTermos {
    int Termo = 0;  // 1 the opening, 2 the closing, 0 both
    int Livro = 0;  // the index in LivrosDosTermos()
    int PaginaInicial = 1, PaginaFinal = 3, NumeroDeOrdem = 1;
    QDate Inicio, Fim, Arquivamento;
    QString Registro, NumeroDoRegistro, Local, Representante;
};
// The lines of the terms, one per term on a sheet of its own: the opening numbered with the
// first sheet, the closing with the last. `empresa` gives the branch's columns by name (NOME,
// ENDERECO, CIDADE, ESTADO, Inscrição, CNPJ); `hoje` the date printed beside the city.
std::vector<TLinhaDoLivro> LinhasDosTermos(const TOpcoesDosTermos &o, const TLinhaDoLivro &empresa, const QDate &hoje);

class TTermosDosLivrosFiscaisVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TTermosDosLivrosFiscaisVisualizacao(QWidget *dono = nullptr);
    TOpcoesDosTermos Opcoes;
    void Calcular() override;
};

class TTermosDosLivrosFiscais : public TLivroFiscal {
    Q_OBJECT
public:
    explicit TTermosDosLivrosFiscais(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QSpinBox *edtPagFim = nullptr, *edtNumOrd = nullptr;
    QLineEdit *edtRegistro = nullptr, *edtNumReg = nullptr, *edtLocal = nullptr, *edtRepresentante = nullptr;
    QDateEdit *edtArquiv = nullptr;
    QRadioButton *rdbAbertura = nullptr, *rdbEncerramento = nullptr, *rdbAmbos = nullptr;
    QComboBox *cbxLivros = nullptr;
    TOpcoesDosTermos Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirTermosDosLivrosFiscais(std::unique_ptr<TSolicitante> solicitante = {});

}
