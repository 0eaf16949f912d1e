#pragma once
// What the operator chose for one accounting book; each code is the first character of its
// choice ("" when none).
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace fiscal::ecd {

// The generation for base years from 2014, its earlier twin for 2013, and the layout 1.00 of
// the years before 2013.
enum class TGeracaoDoLivro { De2013, De2014, Anterior };

struct TOpcoesECD {
    TGeracaoDoLivro Geracao = TGeracaoDoLivro::De2014;
    QDate DataIni, DataFim;
    QString Arquivo;
    QString FiltroCC;  // the cost centres' search text, empty for all
    QString Natureza, NIRE;
    int Ordem = 0;
    QDate Arquivamento, Encerramento;
    QString Contabilista, CRC, UF, Sequencial;  // the accountant's registration number as typed
    QDate Validade;
    QString Responsavel, Tipo, DescTipo;        // the legal responsible person and qualification
    QString Situacao;                           // special situation, "" for none
    int Apuracao = 0;                           // 0 annual, 1 quarterly
    QString SitInicio = QStringLiteral("0"), Finalidade = QStringLiteral("0"), Porte = QStringLiteral("0");
    QString Hash, NireOriginal;
    QString TipoECD = QStringLiteral("0");      // "0", "1" or "2"
    QString SCP;                                // the partnership as typed; 0 when not a number
    bool GerarBalanco = false;
    int Nivel = 2;
    bool GerarDemonstrativo = false;
    QString Modelo;                             // the result statement's title
    bool Indicador = false;
    QString Auditor, CVM;                       // 2013 only

    int CodigoSCP() const
    {
        bool ok = false;
        const int n = SCP.trimmed().toInt(&ok);
        return ok ? n : 0;
    }
};

// The result statement of block J, left in the run's table (named; on the run's connection) by the
// statements' engine, which returns its warnings for the run's list; while no engine is set a run
// asking for it is refused.
using TGerarDemonstrativoECD =
    std::function<QStringList(db::Connection &conexao, const QString &tabela, const TOpcoesECD &opcoes, const QString &filtro)>;
TGerarDemonstrativoECD &GerarDemonstrativoECD();

}
