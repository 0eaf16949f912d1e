#pragma once
// The removal, for good, of the receivables, payables and bank entries up to a date. Each
// document goes with its items, instalments, categories and cost centres in one transaction:
// a failure leaves it whole. "Manter pendentes" keeps a document while any of its instalments
// is not settled; bank entries on or before the bank's closing date stay. Only an
// administrator runs it.
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace dbtools {

struct TOpcoesDaLimpeza {
    QDate Data;
    bool Receber = false, Pagar = false, ManterPendentes = false, Bancario = false;
};

struct TResultadoDaLimpeza {
    QStringList Removidos; // "Conta a receber número N", "Lançamento bancário número N"
    int Documentos = 0;
    bool Interrompida = false;
};

// `aoRemover` runs inside each document's transaction before its commit (a progress window
// shows the line; an exception there keeps the document and ends the run). `cancelado` is
// asked before each document: once true, what was removed stays and nothing more goes.
TResultadoDaLimpeza LimparLancamentos(db::Connection &conexao, const QString &quem, const TOpcoesDaLimpeza &opcoes,
                                      const std::function<void(const QString &)> &aoRemover = {},
                                      const std::function<bool()> &cancelado = {});

}

namespace dbtools {
// "Limpe&za": the options, the question, the run and what it removed.
void RegistrarLimpezaDeLancamentos();
}

class TLimpeza : public QDialog {
    Q_OBJECT
public:
    explicit TLimpeza(QWidget *dono = nullptr);
    dbtools::TOpcoesDaLimpeza Opcoes() const;
    QDateEdit *edtData = nullptr;
    QCheckBox *ckbReceber = nullptr, *ckbPagar = nullptr, *ckbBancario = nullptr, *ckbManterPendentes = nullptr;
    QPushButton *btnLimpar = nullptr, *btnCancelar = nullptr;
};
