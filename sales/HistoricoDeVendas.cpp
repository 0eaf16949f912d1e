#include "sales/HistoricoDeVendas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/Protegido.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <tuple>

namespace sales {

const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoOrcamento()
{
    static const std::vector<TTabelaDoHistorico> t = {
        {"Orçamento", "NUMORC", nullptr},         {"Orçamentoit", "Id_item", "NUMORC"}, {"OrçamentoVC", "ID_vc", "NUMORC"},
        {"ORCAM", "ID", "NUMORC"},                {"OrçamentoVnd", "Id_item", "NUMORC"},
    };
    return t;
}

const std::vector<TTabelaDoHistorico> &TabelasDoHistoricoDoPedVenda()
{
    static const std::vector<TTabelaDoHistorico> t = {
        {"PEDVENDA", "NUMPED", nullptr},      {"PEDVENDAIT", "Id_item", "NUMPED"}, {"PEDVENDACC", "id_cc", "NUMPED"},
        {"PEDVENDAVC", "Id_vc", "NUMPED"},    {"PedVendaVnd", "Id_item", "NUMPED"},
    };
    return t;
}

}

namespace {

struct TLinhaDoHistoricoDeVenda {
    qint64 Id = 0, IdTabela = 0;
    int Tabela = 0; // index into the document's tables
    qint64 Segundo = 0; // the log time to the second, as a count
    QString Operador, Operacao, Campo;
    QVariant Valor;
};

QString TextoDoHistoricoDeVenda(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().left(2000));
    QString t = v.toString();
    // a logged number reads as the field shows it ("150.0" and "150" alike)
    if (t.contains(u'.')) {
        bool numero = false;
        const double d = t.toDouble(&numero);
        if (numero)
            t = QString::number(d, 'g', 15);
    }
    if (t.size() > 2000)
        t.truncate(2000);
    return t;
}

QString OperacaoDoHistoricoDeVenda(const QString &o)
{
    return o == u"U" ? QString::fromUtf8("Alteração") : o == u"I" ? QString::fromUtf8("Inclusão") : QString::fromUtf8("Exclusão");
}

// The seconds from 2000 of a log time: the engine's own text ("2026-03-02 10:00:00") read by its
// digits, as a time parsed for every row would cost more than the row's reading.
qint64 SegundoDoRegistro(const QVariant &v)
{
    const auto segundos = [](const QDate &dia, int h, int m, int s) {
        return (dia.toJulianDay() - QDate(2000, 1, 1).toJulianDay()) * 86400 + h * 3600 + m * 60 + s;
    };
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        const auto n = [&t](int de, int tamanho) {
            int r = 0;
            for (int i = de; i < de + tamanho; ++i) {
                if (i >= t.size() || !t[i].isDigit())
                    return -1;
                r = r * 10 + t[i].digitValue();
            }
            return r;
        };
        const int ano = n(0, 4), mes = n(5, 2), dia = n(8, 2);
        const int h = t.size() > 10 ? n(11, 2) : 0, m = t.size() > 10 ? n(14, 2) : 0, s = t.size() > 10 ? n(17, 2) : 0;
        const QDate data(ano, mes, dia);
        if (data.isValid() && h >= 0 && m >= 0 && s >= 0)
            return segundos(data, h, m, s);
    }
    const QDateTime d = v.toDateTime();
    const QTime hora = d.time();
    return segundos(d.date(), hora.hour(), hora.minute(), hora.second());
}

// The log rows of the document's tables in one statement: the document's own row, and for each
// detail table the rows it has now together with those the log shows deleted from it. Names
// come from the table of the history, never from input; values are bound.
void LerRegistrosDoDocumento(const std::vector<sales::TTabelaDoHistorico> &tabelas, int documento,
                             std::vector<TLinhaDoHistoricoDeVenda> &linhas)
{
    db::Dataset q(QStringLiteral("qryRegistros"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    QStringList partes;
    for (int i = 0; i < int(tabelas.size()); ++i) {
        const sales::TTabelaDoHistorico &t = tabelas[size_t(i)];
        QString parte = QStringLiteral("select %1 as Indice, r.ID as ID, r.Data as Data, r.Operador as Operador, r.Operacao as Operacao, "
                                       "r.Campo as Campo, r.idTabela as idTabela, coalesce(r.ValorEmString, r.ValorEmTexto) as Valor, "
                                       "r.ValorEmBinario as Binario from RegTab r where r.Tabela = :TABELA%1 and ")
                            .arg(i);
        if (!t.Documento)
            parte += QStringLiteral("r.idTabela = :DOCUMENTO%1").arg(i);
        else
            parte += QStringLiteral("r.idTabela in (select %2 from %3 where %4 = :DOCUMENTO%1 "
                                    "union select d.idTabela from RegTab d where d.Tabela = :APAGADO%1 and d.Operacao = 'D' "
                                    "and d.Campo = :CAMPO%1 and d.ValorEmString = :VALOR%1)")
                         .arg(QString::number(i), QuotarIdentificador(QString::fromUtf8(t.Chave)),
                              QuotarIdentificador(QString::fromUtf8(t.Tabela)), QuotarIdentificador(QString::fromUtf8(t.Documento)));
        partes << parte;
    }
    // put in order by the caller, by the second and then the ID
    q.setSql(partes.join(QStringLiteral(" union all ")));
    for (int i = 0; i < int(tabelas.size()); ++i) {
        const sales::TTabelaDoHistorico &t = tabelas[size_t(i)];
        q.paramByName(QStringLiteral("TABELA%1").arg(i)).setValue(QString::fromUtf8(t.Tabela));
        q.paramByName(QStringLiteral("DOCUMENTO%1").arg(i)).setValue(documento);
        if (t.Documento) {
            q.paramByName(QStringLiteral("APAGADO%1").arg(i)).setValue(QString::fromUtf8(t.Tabela));
            q.paramByName(QStringLiteral("CAMPO%1").arg(i)).setValue(QString::fromUtf8(t.Documento));
            q.paramByName(QStringLiteral("VALOR%1").arg(i)).setValue(QString::number(documento));
        }
    }
    q.open();
    for (; !q.eof(); q.next()) {
        TLinhaDoHistoricoDeVenda l;
        l.Tabela = q.field(0).asInteger();
        l.Id = q.field(1).asLargeInt();
        // the time to the second as a count from 2000; the date and time are built for an event only
        l.Segundo = SegundoDoRegistro(q.field(2).value());
        l.Operador = q.field(3).asString().trimmed();
        l.Operacao = q.field(4).asString().trimmed().toUpper();
        l.Campo = q.field(5).asString().trimmed().left(32);
        l.IdTabela = q.field(6).asLargeInt();
        l.Valor = q.field(7).isNull() ? q.field(8).value() : q.field(7).value();
        linhas.push_back(l);
    }
}

// The rows of one table as they stand now, by key: the document's own row or its detail rows;
// their columns are taken by name from the rows, never put into a statement.
void LerValoresAtuais(const sales::TTabelaDoHistorico &t, int documento, std::map<qint64, std::map<QString, QVariant>> &valores)
{
    db::Dataset q(QStringLiteral("qryValorAtual"));
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select * from %1 where %2 = :DOCUMENTO")
                 .arg(QuotarIdentificador(QString::fromUtf8(t.Tabela)),
                      QuotarIdentificador(QString::fromUtf8(t.Documento ? t.Documento : t.Chave))));
    q.paramByName(QStringLiteral("DOCUMENTO")).setValue(documento);
    q.open();
    const db::Field &chave = q.fieldByName(QString::fromUtf8(t.Chave));
    for (; !q.eof(); q.next()) {
        std::map<QString, QVariant> &linha = valores[chave.asLargeInt()];
        for (int i = 0; i < q.fieldCount(); ++i)
            linha[q.field(i).fieldName().toUpper()] = q.field(i).value();
    }
}

}

// The local time of a second counted from 2000. The zone's offset is looked up once an hour of
// events, not for each of them: a local time's own lookup costs more than the rest of an event.
class THoraDoSegundo {
public:
    QDateTime operator()(qint64 segundo)
    {
        const QDate dia = QDate(2000, 1, 1).addDays(segundo / 86400);
        const int noDia = int(segundo % 86400);
        const QTime hora = QTime::fromMSecsSinceStartOfDay(noDia * 1000);
        if (segundo / 3600 != hora_) {
            hora_ = segundo / 3600;
            const QDateTime local(dia, QTime(noDia / 3600, 0));
            // a time the zone skips or repeats keeps its own lookup
            exata_ = local.addSecs(3599).offsetFromUtc() != local.offsetFromUtc();
            deslocamento_ = local.offsetFromUtc();
        }
        return exata_ ? QDateTime(dia, hora) : QDateTime(dia, hora, Qt::OffsetFromUTC, deslocamento_);
    }

private:
    qint64 hora_ = -1;
    int deslocamento_ = 0;
    bool exata_ = true;
};

namespace sales {

std::vector<TEventoDoHistorico> HistoricoDoDocumento(const std::vector<TTabelaDoHistorico> &tabelas, int documento)
{
    std::vector<TLinhaDoHistoricoDeVenda> linhas;
    LerRegistrosDoDocumento(tabelas, documento, linhas);
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaDoHistoricoDeVenda &a, const TLinhaDoHistoricoDeVenda &b) {
        return std::tie(a.Segundo, a.Id) < std::tie(b.Segundo, b.Id);
    });
    // the current rows of each table the log names, read once
    std::map<int, std::map<qint64, std::map<QString, QVariant>>> atuais;
    const auto atual = [&](int tabela, qint64 id) -> const std::map<QString, QVariant> * {
        auto t = atuais.find(tabela);
        if (t == atuais.end()) {
            t = atuais.emplace(tabela, std::map<qint64, std::map<QString, QVariant>>()).first;
            LerValoresAtuais(tabelas[size_t(tabela)], documento, t->second);
        }
        const auto linha = t->second.find(id);
        return linha == t->second.end() ? nullptr : &linha->second;
    };
    std::vector<TEventoDoHistorico> r;
    THoraDoSegundo hora;
    std::map<std::tuple<qint64, QString, QString, int, qint64>, size_t> eventos;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaDoHistoricoDeVenda &l = linhas[i];
        const auto chave = std::make_tuple(l.Segundo, l.Operador, l.Operacao, l.Tabela, l.IdTabela);
        auto it = eventos.find(chave);
        if (it == eventos.end()) {
            TEventoDoHistorico e;
            e.Data = hora(l.Segundo);
            e.Operador = l.Operador;
            e.Operacao = OperacaoDoHistoricoDeVenda(l.Operacao);
            e.Tabela = QString::fromUtf8(tabelas[size_t(l.Tabela)].Tabela);
            e.Documento = documento;
            e.IdTabela = l.IdTabela;
            it = eventos.emplace(chave, r.size()).first;
            r.push_back(e);
        }
        TCampoDoHistorico c;
        c.Campo = l.Campo;
        c.ValorAnterior = l.Operacao == u"I" ? QString() : TextoDoHistoricoDeVenda(l.Valor);
        // the field's next change on the row, at least a second later, holds the value this one left
        bool proxima = false;
        for (size_t j = i + 1; j < linhas.size(); ++j) {
            const TLinhaDoHistoricoDeVenda &p = linhas[j];
            if (p.Tabela == l.Tabela && p.IdTabela == l.IdTabela && p.Operacao != u"I" && p.Campo.compare(l.Campo, Qt::CaseInsensitive) == 0
                && p.Segundo - l.Segundo >= 1) {
                c.ValorNovo = TextoDoHistoricoDeVenda(p.Valor);
                proxima = true;
                break;
            }
        }
        if (!proxima) {
            if (const std::map<QString, QVariant> *valores = atual(l.Tabela, l.IdTabela)) {
                const auto v = valores->find(l.Campo.toUpper());
                c.ValorNovo = v == valores->end() ? QString() : TextoDoHistoricoDeVenda(v->second);
            }
        }
        r[it->second].Campos.push_back(c);
    }
    return r;
}

}

TConsultaRegTabVenda::TConsultaRegTabVenda(QWidget *dono, const QString &nome, const QString &titulo,
                                           const std::vector<sales::TTabelaDoHistorico> &tabelas)
    : TJanela(dono, false), tabelas_(tabelas)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    auto *rotulo = new QLabel(QString::fromUtf8("Número Interno:"), this);
    rotulo->setBuddy(edtChave);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtChave);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    grdRegistros = new QTreeWidget(this);
    grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    // an event's row opens into its fields: "Campo", "Chave", "Valor anterior", "Valor novo"
    grdRegistros->setHeaderLabels({QStringLiteral("Data / Campo"), QStringLiteral("Operador / Chave"),
                                   QString::fromUtf8("Operação / Valor anterior"), QStringLiteral("Tabela / Valor novo"),
                                   QStringLiteral("Interno"), QStringLiteral("ID")});
    layout->addWidget(grdRegistros);
    const auto pesquisar = Protegido(this, QStringLiteral("TConsultaRegTabVenda::btnPesquisarClick"), [this] { Pesquisar(); });
    connect(btnPesquisar, &QPushButton::clicked, this, pesquisar);
    connect(edtChave, &QLineEdit::returnPressed, this, pesquisar);
    Memoria.addText(QStringLiteral("edtChave.Text"), [this] { return edtChave->text(); }, [this](const QString &v) { edtChave->setText(v); });
    resize(720, 420);
}

void TConsultaRegTabVenda::Pesquisar()
{
    TAmpulheta ampulheta;
    grdRegistros->clear();
    for (const sales::TEventoDoHistorico &e : sales::HistoricoDoDocumento(tabelas_, edtChave->text().trimmed().toInt())) {
        auto *item = new QTreeWidgetItem(grdRegistros, {e.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), e.Operador, e.Operacao,
                                                        e.Tabela, QString::number(e.Documento), QString::number(e.IdTabela)});
        for (const sales::TCampoDoHistorico &c : e.Campos)
            new QTreeWidgetItem(item, {c.Campo, QString::number(e.IdTabela), c.ValorAnterior, c.ValorNovo});
    }
}

TConsultaRegTabOrcamento::TConsultaRegTabOrcamento(QWidget *dono)
    : TConsultaRegTabVenda(dono, QStringLiteral("ConsultaRegTabOrcamento"), QStringLiteral("Histórico de um registro de Orcamentos"),
                           sales::TabelasDoHistoricoDoOrcamento())
{
    InicializarCustomizacao();
}

TConsultaRegTabPedvenda::TConsultaRegTabPedvenda(QWidget *dono)
    : TConsultaRegTabVenda(dono, QStringLiteral("ConsultaRegTabPedvenda"), QString::fromUtf8("Histórico de um registro de pedido de venda"),
                           sales::TabelasDoHistoricoDoPedVenda())
{
    InicializarCustomizacao();
}

namespace sales {

void AbrirConsultaRegTabOrcamento()
{
    MostrarForm(new TConsultaRegTabOrcamento(ui::mainWindow()));
}

void AbrirConsultaRegTabPedvenda()
{
    MostrarForm(new TConsultaRegTabPedvenda(ui::mainWindow()));
}

void RegistrarHistoricoDeVendas()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imbConsultaRegTabOrcamento, [](const TPedidoDoMenu &) { AbrirConsultaRegTabOrcamento(); }},
                                                     {itm::imbConsultaRegtabPedvenda, [](const TPedidoDoMenu &) { AbrirConsultaRegTabPedvenda(); }}});
}

}
