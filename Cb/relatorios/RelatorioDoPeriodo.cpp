#include "Cb/relatorios/RelatorioDoPeriodo.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <atomic>
#include <cmath>

namespace relatorio_do_periodo {

QString Valor(double v, bool brancoNoZero)
{
    if (brancoNoZero && std::fabs(v) <= 0.0000004)
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

QString SaldoContabil(double v, const QString &natureza, bool brancoNoZero)
{
    if (brancoNoZero && std::fabs(v) <= 0.0000004)
        return {};
    const QString sufixo = SufixoSaldoContabil(v, natureza);
    return sufixo.isEmpty() ? Valor(v) : Valor(v) + u' ' + sufixo;
}

QVariant Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

void Vincular(db::Dataset &d, const QVariantMap &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = d.params().find(it.key()))
            p->setValue(it.value());
}

void Consultar(db::Connection &conexao, const QString &sql, const QVariantMap &valores, const std::function<void(db::Dataset &)> &linha)
{
    db::Dataset q;
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(sql);
    Vincular(q, valores);
    q.open();
    for (q.first(); !q.eof(); q.next())
        linha(q);
    q.close();
}

void Executar(db::Connection &conexao, const QString &sql, const QVariantMap &valores)
{
    db::Dataset q;
    q.setConnection(&conexao);
    q.setCommandTimeout(0);
    q.setSql(sql);
    Vincular(q, valores);
    q.execSQL();
}

TInfoCampoFiltro CampoDeBusca(const QString &rotulo, const QString &coluna, db::FieldType tipo, int tamanho)
{
    TInfoCampoFiltro c;
    c.Nome = rotulo;
    c.NomeCompleto = coluna;
    c.TipoDado = tipo;
    c.Tamanho = tamanho;
    return c;
}

void RotularCampos(db::Dataset &campos, const std::vector<TInfoCampoFiltro> &lista)
{
    for (int i = 0; i < int(lista.size()) && i < campos.fieldCount(); ++i)
        campos.field(i).setDisplayLabel(lista[size_t(i)].Nome);
}

QString CondicaoDeBusca(const QString &busca, const std::vector<TInfoCampoFiltro> &campos, QVariantMap &valores, const QString &prefixo,
                        QString *texto)
{
    if (texto)
        texto->clear();
    if (busca.trimmed().isEmpty())
        return {};
    const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(busca, campos), prefixo);
    if (c.texto.trimmed().isEmpty())
        return {};
    for (const auto &v : c.valores)
        valores.insert(v.first, v.second);
    if (texto)
        *texto = c.texto;
    return QStringLiteral(" and (") + c.texto + u')';
}

namespace relatorio_do_periodo_execucoes {
std::atomic<int> execucoes{0};
}

TTabelaDeTrabalho::TTabelaDeTrabalho(db::Connection &conexao, const QString &prefixo) : conexao_(conexao)
{
    nome_ = QStringLiteral("#%1%2").arg(prefixo).arg(++relatorio_do_periodo_execucoes::execucoes);
}

TTabelaDeTrabalho::~TTabelaDeTrabalho()
{
    if (!criada_)
        return;
    try {
        Executar(conexao_, QStringLiteral("drop table ") + nome_, {});
    } catch (...) {
    }
}

void TTabelaDeTrabalho::Criar(const QString &sql, const QVariantMap &valores)
{
    // marked first: a statement that fails half way on a server leaves nothing to keep
    criada_ = true;
    try {
        Executar(conexao_, sql.arg(nome_), valores);
    } catch (...) {
        criada_ = false;
        throw;
    }
    AvisarTabelaCheia(conexao_, nome_);
}

void AvisarTabelaCheia(db::Connection &conexao, const QString &tabela)
{
    // the hook is the trial balance's: read it and put it back
    TGanchoDaTabelaDeTrabalho gancho = DefinirGanchoDaTabelaDoBalancete({});
    DefinirGanchoDaTabelaDoBalancete(gancho);
    if (gancho)
        gancho(conexao, tabela);
}

report::Memo &Coluna(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto, bool direita)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

void Colunas(report::Band *titulos, double y, report::Band &dados, const QString &dataset, const std::vector<TColunaDoLeiaute> &colunas)
{
    for (const TColunaDoLeiaute &c : colunas) {
        if (titulos && c.titulo)
            Coluna(*titulos, QStringLiteral("tit") + QLatin1String(c.memo), c.x, y, c.largura, QString::fromUtf8(c.titulo), c.direita);
        Coluna(dados, QLatin1String(c.memo), c.x, 0, c.largura,
               QStringLiteral("[") + dataset + QStringLiteral(".\"") + QLatin1String(c.campo) + QStringLiteral("\"]"), c.direita);
    }
}

} // namespace relatorio_do_periodo

namespace relatorio_do_periodo_janela {

QDate MesDoServidor(bool ultimoDia)
{
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    return ultimoDia ? primeiro.addMonths(1).addDays(-1) : primeiro;
}

QDate DataDoCampo(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

} // namespace relatorio_do_periodo_janela

namespace rpj = relatorio_do_periodo_janela;

TRelatorioDoPeriodo::TRelatorioDoPeriodo(QWidget *dono, const QString &nome, const QString &titulo, const QString &dataInicial,
                                         const QString &dataFinal, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    painel_ = new QWidget(pgnOpcoes);
    painel_->setObjectName(QStringLiteral("pnlOpcoesDoPeriodo"));
    grade_ = new QGridLayout(painel_);
    auto *periodo = new QLabel(QString::fromUtf8("Período"), painel_);
    grade_->addWidget(periodo, 0, 0, 1, 4);
    const auto data = [this](const QString &nomeDoCampo, bool ultimo) {
        auto *d = new TCampoDeData(painel_);
        d->setObjectName(nomeDoCampo);
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1899, 12, 30));
        // the server's month, as an operator starts from; the earliest date stands for an empty one
        d->setDate(rpj::MesDoServidor(ultimo));
        Memoria.addText(nomeDoCampo + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
        return d;
    };
    edtDataIni = data(dataInicial, false);
    edtDataFim = data(dataFinal, true);
    const auto rotulo = [this](const QString &texto, QWidget *campo, int coluna) {
        auto *l = new QLabel(texto, painel_);
        l->setBuddy(campo);
        grade_->addWidget(l, 1, coluna);
        grade_->addWidget(campo, 1, coluna + 1);
    };
    rotulo(QStringLiteral("De:"), edtDataIni, 0);
    rotulo(QString::fromUtf8("Até:"), edtDataFim, 2);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel_);
}

QCheckBox *TRelatorioDoPeriodo::Marca(const QString &nome, const QString &texto, int linha)
{
    auto *c = new QCheckBox(texto, painel_);
    c->setObjectName(nome);
    grade_->addWidget(c, linha, 0, 1, 4);
    Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    return c;
}

QLineEdit *TRelatorioDoPeriodo::Campo(const QString &nome, const QString &rotulo, int linha)
{
    // in a box of its own, where a lookup by name may follow it (PesquisaDoCodigo)
    auto *caixa = new QWidget(painel_);
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    auto *e = new TEdicao(caixa);
    e->setObjectName(nome);
    h->addWidget(e);
    auto *l = new QLabel(rotulo, painel_);
    l->setObjectName(QStringLiteral("lbl") + nome.mid(3));
    l->setBuddy(e);
    grade_->addWidget(l, linha, 0);
    grade_->addWidget(caixa, linha, 1, 1, 3);
    Memoria.addText(nome + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    return e;
}

void TRelatorioDoPeriodo::Concluir(const std::vector<TInfoCampoFiltro> &campos, bool comBusca, const QString &origemDosCampos)
{
    if (ModuloDados) {
        QStringList colunas;
        for (const TInfoCampoFiltro &c : campos)
            colunas << c.NomeCompleto;
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select ") + (colunas.isEmpty() ? QStringLiteral("1 as Nada") : colunas.join(QStringLiteral(", ")))
                      + (origemDosCampos.isEmpty() ? QStringLiteral(" from LCBA1 a, LCBA2 l, LCBA9 c where 1 = 0") : origemDosCampos));
        Campos.open();
        relatorio_do_periodo::RotularCampos(Campos, campos);
    }
    Inicializar();
    CamposDoFiltro = campos;
    if (!comBusca)
        for (QWidget *w : {static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
            w->setVisible(false);
    RestaurarMemorias();
}

QDate TRelatorioDoPeriodo::Inicio() const
{
    return rpj::DataDoCampo(edtDataIni);
}

QDate TRelatorioDoPeriodo::Fim() const
{
    return rpj::DataDoCampo(edtDataFim);
}

QString TRelatorioDoPeriodo::Busca() const
{
    if (memFiltro->isHidden() || cbxIgnorarFiltro->isChecked())
        return {};
    const QString filtro = memFiltro->toPlainText().trimmed();
    if (filtro.startsWith(QString::fromUtf8("Não há nenhum filtro definido")))
        return {};
    return filtro;
}

QString TRelatorioDoPeriodo::DescricaoDasOpcoes()
{
    return TextoPeriodo(Inicio(), Fim());
}
