#pragma once
// What the reports built in code share: a title with the page count, a header of column titles
// repeated on every page, a data band of columns; and the authorisation reports' operator name
// without its Windows domain, and the period pickers with their memory.
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Functions.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace modelos {

inline constexpr const char *kPagina = "Página: [Page#]/[TotalPages#]";
// The even lines' background of the listings.
inline const QColor kCinzaDasLinhasPares = QColor::fromRgb(0xE5, 0xE5, 0xE5); // 15066597 as BGR

// The page with a title band: the title bold and centred, the page count at the right.
inline report::Page &PaginaComTitulo(report::Report &relatorio, int papel, report::Orientation orientacao,
                                     const QString &titulo, double largura)
{
    relatorio.clearPages();
    report::Page &pagina = relatorio.addPage();
    pagina.setPaper(papel, 0, 0, orientacao);
    report::Band &banda = pagina.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 20, largura, 22));
    report::Memo &memTitulo = banda.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), titulo);
    QFont negrito = memTitulo.font();
    negrito.setBold(true);
    memTitulo.setFont(negrito);
    memTitulo.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report::Memo &memPagina =
        banda.addMemo(QStringLiteral("memPagina"), QRectF(largura - 120, 0, 120, 12), QString::fromUtf8(kPagina));
    memPagina.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return pagina;
}

// The options' description ("[Outras]") centred under the title, the title band grown to hold it.
inline void OpcoesNoTitulo(report::Page &pagina, double largura, double alturaDaBanda, double alturaDasOpcoes)
{
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        t->setBounds(QRectF(0, 20, largura, alturaDaBanda));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, largura, alturaDasOpcoes), QStringLiteral("[Outras]"))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

struct TColuna {
    const char *nome;   // the memo's name after "Cab" and "Det"
    const char *titulo;
    QString expressao;
    double largura;
    report::DisplayFormat formato = {};
    bool direita = false;
};

// A header band in bold repeated on every page, and the data band over `dataset` below it.
inline report::Band &Colunas(report::Page &pagina, const QString &dataset, const std::vector<TColuna> &colunas,
                             double topo = 50)
{
    report::Band &cabecalho =
        pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, topo, 0, 14));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, topo + 20, 0, 13));
    dados.setDataset(dataset);
    double x = 0;
    for (const TColuna &c : colunas) {
        report::Memo &t = cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12),
                                            QString::fromUtf8(c.titulo));
        QFont negrito = t.font();
        negrito.setBold(true);
        t.setFont(negrito);
        report::Memo &d = dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), c.expressao);
        d.setDisplayFormat(c.formato);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            d.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        x += c.largura + 2;
    }
    cabecalho.setBounds(QRectF(0, topo, x, 14));
    dados.setBounds(QRectF(0, topo + 20, x, 13));
    return dados;
}

// "SemDominio(text)": the text after the last "\", the login without its Windows domain.
inline void RegistrarSemDominio(report::Report &relatorio)
{
    relatorio.functions().add(QStringLiteral("SEMDOMINIO"), 1, 1, [](const QVariantList &a) -> QVariant {
        const QString texto = a.value(0).toString();
        return texto.mid(texto.lastIndexOf(u'\\') + 1);
    });
}

// A period's date; `primeiroAno` the first year a two-digit year stands for, or 0 for the
// program's window.
inline QDateEdit *CampoDeData(QWidget *dono, const QString &nome, int primeiroAno = 0)
{
    auto *e = new TCampoDeData(dono, primeiroAno);
    e->setObjectName(nome);
    return e;
}

// The group " Período " of the works reports: "Início:" and "Fim:" over their two dates.
struct TGrupoDoPeriodo {
    QGroupBox *Grupo;
    QDateEdit *Inicio;
    QDateEdit *Fim;
};
inline TGrupoDoPeriodo GrupoDoPeriodo(QWidget *dono)
{
    auto *grupo = new QGroupBox(QStringLiteral(" Período "), dono);
    grupo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *l = new QGridLayout(grupo);
    QDateEdit *inicio = CampoDeData(grupo, QStringLiteral("edtDataInicial"));
    QDateEdit *fim = CampoDeData(grupo, QStringLiteral("edtDataFinal"));
    l->addWidget(new QLabel(QStringLiteral("Início:"), grupo), 0, 0);
    l->addWidget(new QLabel(QStringLiteral("Fim:"), grupo), 0, 1);
    l->addWidget(inicio, 1, 0);
    l->addWidget(fim, 1, 1);
    return {grupo, inicio, fim};
}

// The dates of a period kept as "<name>.Date" under "Software\QVR\Geral\<window name>".
inline void GuardarDatas(settings::FormStorage &memoria, const QList<QDateEdit *> &campos)
{
    memoria.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    for (QDateEdit *campo : campos)
        memoria.addText(campo->objectName() + QStringLiteral(".Date"), [campo] { return campo->date().toString(Qt::ISODate); },
                        [campo](const QString &v) {
                            const QDate d = QDate::fromString(v, Qt::ISODate);
                            if (d.isValid())
                                campo->setDate(d);
                        });
}

// The options page of the logged-operation reports: a " Situação " box with the two kinds (each
// ticked alone lists only its kind) over the period, both kept with the window.
struct TOpcoesDeSituacaoEPeriodo {
    QGroupBox *Situacao;
    QCheckBox *Primeiro;
    QCheckBox *Segundo;
    TGrupoDoPeriodo Periodo;
};
inline TOpcoesDeSituacaoEPeriodo OpcoesDeSituacaoEPeriodo(QWidget *pagina, settings::FormStorage &memoria, const QString &nomeDoGrupo,
                                                          const QString &primeiro, const QString &segundo)
{
    auto *situacao = new QGroupBox(QStringLiteral(" Situação "), pagina);
    situacao->setObjectName(nomeDoGrupo);
    auto *s = new QVBoxLayout(situacao);
    auto *cbxPrimeiro = new QCheckBox(primeiro, situacao);
    cbxPrimeiro->setObjectName(QStringLiteral("cbxAprovados"));
    auto *cbxSegundo = new QCheckBox(segundo, situacao);
    cbxSegundo->setObjectName(QStringLiteral("cbxEstornados"));
    s->addWidget(cbxPrimeiro);
    s->addWidget(cbxSegundo);
    const TGrupoDoPeriodo periodo = GrupoDoPeriodo(pagina);
    if (auto *grade = qobject_cast<QGridLayout *>(pagina->layout())) {
        grade->addWidget(situacao, 4, 0);
        grade->addWidget(periodo.Grupo, 5, 0);
    }
    GuardarDatas(memoria, {periodo.Fim, periodo.Inicio});
    for (QCheckBox *caixa : {cbxPrimeiro, cbxSegundo})
        memoria.addBoolean(caixa->objectName() + QStringLiteral(".Checked"), [caixa] { return caixa->isChecked(); },
                           [caixa](bool v) { caixa->setChecked(v); });
    return {situacao, cbxPrimeiro, cbxSegundo, periodo};
}

// The kinds listed: one when its box alone is ticked, both when both or neither are.
inline QString CondicaoDeSituacao(const TOpcoesDeSituacaoEPeriodo &o, const QString &coluna, const QString &primeiro,
                                  const QString &segundo)
{
    if (o.Primeiro->isChecked() && !o.Segundo->isChecked())
        return QStringLiteral("and %1='%2'").arg(coluna, primeiro);
    if (o.Segundo->isChecked() && !o.Primeiro->isChecked())
        return QStringLiteral("and %1='%2'").arg(coluna, segundo);
    return QStringLiteral("and %1 in('%2','%3')").arg(coluna, primeiro, segundo);
}

}
