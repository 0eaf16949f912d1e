#pragma once
// The accounting part of the MANAD file (layout "003") of a company and period: the company, the
// accountant and the technician, the chart, the cost centres, every analytic account's months,
// the journal lines with their counterparts and the result accounts at the end, on the
// preparation every accounting file shares; lines "0000|..." without the bars at their ends.
#include "fiscal/Sped.h"
#include "fiscal/ecd/GeracaoECD.h"
#include "fiscal/ecd/PreparacaoContabil.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace fiscal::ecd {

struct TOpcoesManad {
    QDate DataIni, DataFim;
    QString Arquivo, FiltroCC, INSS, PISPASEP;
    QString Contabilista, CRC;  // the accountant's registration number as typed
    QDate InicioContabilista;
    QString Informatica;        // the technician's or firm's registration number
    QDate InicioInformatica;
    QString Finalidade;         // the combo's text ("61. ...")
};

// The purposes (3), the options' keys under "ExportacaoManad" (12), block 9's types (14).
const QStringList &ItensDaFinalidadeManad();
const QStringList &ChavesDasOpcoesManad();
const QStringList &RegistrosDo9900Manad();
// The number the purpose's first two characters make; 0 when they make none.
int CodigoDaFinalidadeManad(const QString &texto);
// A registration's CNPJ (14 digits) and CPF (fewer), by its digits.
std::pair<QString, QString> CnpjECpf(const QString &cgccpf);
QString VerificarOpcoesManad(const TOpcoesManad &opcoes);

class TGeracaoManad {
public:
    TGeracaoManad(db::Connection &conexao, TOpcoesManad opcoes, TAcompanhamentoECD *acompanhamento = nullptr);

    // Raises on a database error, a period over two plans, a registration that is not there.
    void Coletar();
    void Montar();
    void Salvar() const;
    void ApagarTabelasDeTrabalho() { preparacao_.ApagarTabelasDeTrabalho(); }
    const TEscritorSped &Escritor() const { return escritor_; }
    const QStringList &Ocorrencias() const { return ocorrencias_; }

private:
    db::Connection &conexao_;
    TOpcoesManad opcoes_;
    TAcompanhamentoECD *acompanhamento_;
    TAcompanhamentoECD semAcompanhamento_;
    TEscritorSped escritor_;
    TPreparacaoContabil preparacao_;
    TCabecalhoContabil cabecalho_;
    std::vector<TContaECD> contas_;
    std::vector<TSaldoDoMes> saldos_;
    std::vector<TLinhaDoRazaoContabil> razao_;
    std::vector<std::pair<QString, QString>> centros_;
    std::map<QString, qint64> resultado_;
    TSignatarioContabil contabilista_, informatica_;
    QStringList ocorrencias_;
};

// A whole run: a refusal writes nothing; an error or a cancel neither, and keeps an older file whole.
TResultadoECD ExecutarExportacaoManad(db::Connection &conexao, const TOpcoesManad &opcoes, TAcompanhamentoECD *acompanhamento = nullptr);

}
